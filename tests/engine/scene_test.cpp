/*
 * Drives scene objects through frames with Step and checks component callbacks, routines,
 * templates, scene loading and messages from other threads. Probe writes its callbacks, errors and
 * notes to the shared trace, and most tests compare that trace or the log with the order they
 * expect.
 */
#include "engine/scene/scene.h"

#include "engine/scene/component_fields.h"
#include "support/engine_test.h"

namespace tests {
namespace {

std::vector<std::string> trace;

// Its fields are read from a template by name; `other` is written there as a path to another
// object.
struct Probe : Component {
  void Read(const ComponentFields& fields) override {
    fields.Read("number", number);
    fields.Read("other", other);
  }
  void OnCreate() override { trace.emplace_back("create"); }
  void OnStart() override { trace.emplace_back("start"); }
  void OnFrame() override { trace.emplace_back("frame"); }
  void OnDestroy() override { trace.emplace_back("destroy"); }
  void OnError(const std::exception& error) override { trace.emplace_back(error.what()); }
  // Returning false reports the method as unknown. An absent text makes value() throw, and that
  // error's message is what the thread test looks for as "optional".
  bool OnMessage(std::string_view method, const Text& text) override {
    if (method == "Note") trace.push_back(text.value());
    return method == "Note";
  }

  int number = 0;
  Ref<Probe> other;
};

class SceneTest : public EngineTest {
 protected:
  SceneTest() { RegisterComponents<Probe>(); }
  static Probe& NewProbe() { return SceneObject::Create("probe").AddComponent<Probe>(); }
  // Wraps the given object list in the JSON of a scene, so a test writes only the objects.
  static std::shared_ptr<SceneAsset> SceneOf(const std::string& objects) {
    return std::static_pointer_cast<SceneAsset>(Asset::Decode("Test.scene", R"({"objects": [)" + objects + "]}"));
  }
};

Routine<int> Twice(int number) {
  // Captures the frame count at the moment of waiting, so the condition cannot hold before a later
  // frame.
  co_await Until([frame = Clock::FrameCount()] { return Clock::FrameCount() > frame; });
  if (number < 0) throw std::runtime_error("negative");
  co_return 2 * number;
}

// The result is shared, so the test can read it after the routine has ended and can count who
// still holds it.
Routine<> Count(int number, std::shared_ptr<int> result) {
  co_await Seconds(2);
  *result = co_await Twice(number);
}

TEST_F(SceneTest, CallbacksComeInOrderAndDestructionWaitsForTheEndOfTheFrame) {
  const Ref<Probe> probe = NewProbe();
  // A disabled component has been created but does not start; the step that follows adds nothing
  // to the trace.
  probe->SetEnabled(false);
  Step();
  probe->SetEnabled(true);
  Step();
  probe->Object().Destroy();
  // Destroy only marks the object. The reference stays valid until the frame ends, and the trace
  // shows no second "frame" for the marked probe.
  EXPECT_TRUE(probe);
  Step();
  EXPECT_THAT(trace, ElementsAre("create", "start", "frame", "destroy"));
  EXPECT_FALSE(probe);
  EXPECT_THROW(probe->Object(), std::logic_error);
}

TEST_F(SceneTest, RoutinesWaitNestAndHandErrorsToTheirComponent) {
  const auto result = std::make_shared<int>();
  Probe& probe = NewProbe();
  probe.StartRoutine(Count(-1, result));
  probe.StartRoutine(Count(21, result));
  Step(1.9);
  // Brings the time to 2 seconds, which ends the wait in Count, but Twice then waits for a later
  // frame, so the result is still 0. The next step gives 2 * 21 = 42, while the routine given -1
  // throws through Count to the component.
  Step(0.1);
  EXPECT_EQ(*result, 0);
  Step();
  EXPECT_EQ(*result, 42);
  EXPECT_THAT(trace, Contains("negative"));
  EXPECT_EQ(Logged("negative"), 1);
}

TEST_F(SceneTest, RoutinesAndBoundCallbacksEndWithTheirComponent) {
  const auto result = std::make_shared<int>();
  SceneObject& parent = SceneObject::Create("parent");
  Probe& probe = SceneObject::Create("child", &parent).AddComponent<Probe>();
  probe.StartRoutine(Count(21, result));
  const auto callback = probe.Bind([] { FAIL(); });
  // Ends the two-second wait, so the routine would write 42 on the next frame if it were still
  // running.
  Step(2);
  parent.Destroy();
  // Called between Destroy and the end of the frame, and again after it. The bound function fails
  // the test if it runs either time.
  callback();
  Step();
  callback();
  EXPECT_EQ(*result, 0);
  EXPECT_EQ(result.use_count(), 1) << "the routine's locals are still alive";
}

TEST_F(SceneTest, TemplatesResolveReferencesWithinEachInstance) {
  const std::string json = R"({"name": "A", "components": [{"type": "Probe", "other": "B/C"}], "children": [
      {"name": "B", "active": false, "children": [{"name": "C", "components": [{"type": "Probe", "number": 7}]}]}]})";
  SceneObject& first = Build(json);
  SceneObject& second = Build(json);
  // Both instances have the same names, so a reference resolved by a search of the whole scene
  // could land in the other one.
  EXPECT_EQ(&second.GetComponent<Probe>()->other->Object(), second.FindChild("B/C"));
  EXPECT_EQ(first.GetComponent<Probe>()->other->number, 7);
  EXPECT_EQ(SceneObject::Find("A/B/C"), first.FindChild("B/C"));
  EXPECT_EQ(first.FindChild("B")->GetComponentInParents<Probe>(), first.GetComponent<Probe>());
  // C is active itself but its parent B is not. Lookups by path still find it.
  EXPECT_FALSE(first.FindChild("B/C")->IsVisible());
}

TEST_F(SceneTest, ABadTemplateIsNamedAndLeavesNothingBehind) {
  // Among these, 4294967296 is 2^32, which would become 0 if it were cut to 32 bits, and the deep
  // nesting must end in an error rather than exhaust the stack.
  for (const std::string& json :
       std::vector<std::string>{"", "[]", "{}", R"({"name": "A", "children": 1})", std::string(100000, '['),
                                R"({"name": "A", "components": [{"type": "Probe"}, {"type": "Unknown"}]})",
                                R"({"name": "A", "components": [{"type": "Probe", "number": "7"}]})",
                                R"({"name": "A", "components": [{"type": "Probe", "number": 4294967296}]})",
                                R"({"name": "A", "components": [{"type": "Probe", "other": "nowhere"}]})",
                                R"({"name": "A", "components": [{"type": "RawImage", "texture": "nothing"}]})"}) {
    EXPECT_ERROR(Build(json), "Test.object") << json.substr(0, 100);
  }
  EXPECT_FALSE(SceneObject::Find("A"));
  Step();
  // The valid Probe beside the unknown type never got its OnCreate.
  EXPECT_THAT(trace, IsEmpty());
}

TEST_F(SceneTest, ANewParentKeepsTheWorldPlacement) {
  SceneObject& parent = Build(R"({"name": "P", "components": [
      {"type": "Transform", "position": [10, 0, 0], "rotation": [0, 0, 0.70710678, 0.70710678], "scale": [2, 2, 2]}]})");
  SceneObject& child = Build(R"({"name": "C", "components": [{"type": "Transform", "position": [10, 4, 0]}]})");
  child.SetParent(&parent);
  // The parent sits at x 10, turned 90 degrees about z and scaled by 2. The offset (0, 4, 0)
  // turned back is (4, 0, 0), and halved it is (2, 0, 0).
  EXPECT_LT((child.GetTransform().LocalPose().position - Vec3{2, 0, 0}).Length(), 1e-5);
  EXPECT_LT((child.GetTransform().WorldPose().position - Vec3{10, 4, 0}).Length(), 1e-5);
  // The child is already below the parent, so this would close a cycle.
  EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

TEST_F(SceneTest, ASingleSceneReplacesAllButKeptObjectsAndABadOneNothing) {
  const auto first = Scene::Load(*SceneOf(R"({"name": "first"})"), SceneMode::Single);
  Scene::Load(*SceneOf(R"({"name": "kept"})"), SceneMode::Additive);
  SceneObject::Find("kept")->KeepAcrossScenes();
  EXPECT_FALSE(
      Scene::Load(*SceneOf(R"({"name": "bad", "components": [{"type": "?"}]})"), SceneMode::Single)->IsValid());

  const auto load = SceneLoad::Start(SceneOf(R"({"name": "second"})"), SceneMode::Single);
  // Holds the load back before activation, so the old scene must outlast the step even though the
  // new one was requested as Single.
  load->isActivationAllowed = false;
  Step();
  EXPECT_TRUE(first->IsValid() && SceneObject::Find("first") && !load->IsDone());
  load->isActivationAllowed = true;
  Step();
  EXPECT_TRUE(load->IsDone() && SceneObject::Find("second") && SceneObject::Find("kept"));
  EXPECT_FALSE(first->IsValid() || SceneObject::Find("first"));
}

TEST_F(SceneTest, MessagesAndLogLinesFromOtherThreadsArriveWithTheNextFrame) {
  // Disabled so that no "frame" entry follows the note in the trace; messages reach it all the
  // same.
  NewProbe().SetEnabled(false);
  std::jthread([] {
    Log::Info("from afar");
    SceneObject::SendMessage("nobody", "Note", "lost");
    SceneObject::SendMessage("probe", "Unknown", "lost");
    SceneObject::SendMessage("probe", "Note", std::nullopt);
    SceneObject::SendMessage("probe", "Note", "hello");
  }).join();
  // The thread has been joined, so its lines and messages are all queued, yet nothing is delivered
  // before the next step.
  EXPECT_EQ(Logged("from afar"), 0);
  Step();
  EXPECT_EQ(Logged("from afar"), 1);
  EXPECT_EQ(trace.back(), "hello");
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("nobody"), HasSubstr("Unknown"), HasSubstr("optional")));
}

}  // namespace
}  // namespace tests
