/*
 * Opens scenes, either at once through Scene::Load or later through a SceneLoad that waits in a
 * shared list for OpenDueScenes. Both ways end in Scene::Open, which builds first and replaces the
 * open scenes only if that succeeds. A counter of replacements tells each scene whether it is
 * still open.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/immortal.h"
#include "engine/core/log.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct PendingLoads : std::vector<std::weak_ptr<SceneLoad>> {};

int currentEra = 0;

}  // namespace

std::shared_ptr<Scene> Scene::Load(const SceneAsset& asset, SceneMode mode) {
  auto scene = std::make_shared<Scene>(asset.Name());
  scene->Open(asset, mode);
  return scene;
}

// A scene opened in era 2 stops being valid when a Single scene raises the counter to 3. One that
// has not opened yet has no era and counts as valid.
bool Scene::IsValid() const { return !_hasFailed && _era.value_or(currentEra) == currentEra; }

void Scene::Open(const SceneAsset& asset, SceneMode mode) {
  // Taken before the build, so that the new scene's own roots are not destroyed with the earlier
  // ones.
  const std::vector<SceneObject*> earlierRoots = World::Current().SceneRoots();
  ObjectBuilder builder;
  _hasFailed = !RunLogged("the scene " + _name, [&] { builder.Build(asset); });
  if (_hasFailed) return;

  if (mode == SceneMode::Single) {
    for (SceneObject* root : earlierRoots) root->Destroy();
    ++currentEra;
  }
  _era = currentEra;
  // The earlier roots are marked as destroyed by now, so a search by path from an OnCreate passes
  // them over.
  builder.BringToLife();
}

std::shared_ptr<SceneLoad> SceneLoad::Start(std::shared_ptr<SceneAsset> asset, SceneMode mode) {
  auto load = std::make_shared<SceneLoad>();
  load->_scene = std::make_shared<Scene>(asset->Name());
  load->_asset = std::move(asset);
  load->_mode = mode;
  Immortal<PendingLoads>().push_back(load);
  return load;
}

void SceneLoad::OpenDueScenes() {
  // Collected before any is opened, since an OnCreate may start another load and so change the
  // list; that one waits for the next call.
  std::vector<std::shared_ptr<SceneLoad>> due;
  std::erase_if(Immortal<PendingLoads>(), [&due](const std::weak_ptr<SceneLoad>& pending) {
    const auto load = pending.lock();
    if (load && load->isActivationAllowed) due.push_back(load);
    return !load || load->isActivationAllowed;
  });
  // Loads of equal priority keep the order in which they were started: 0, 5, 0 opens the 5, then
  // the first 0, then the second.
  std::ranges::stable_sort(due, std::greater(), &SceneLoad::priority);
  for (const auto& load : due) {
    load->_scene->Open(*load->_asset, load->_mode);
    // Also set when the build failed; the scene's IsValid tells the difference.
    load->_isDone = true;
  }
}

}  // namespace engine
