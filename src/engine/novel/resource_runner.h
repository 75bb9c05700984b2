#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/routine.h"

namespace engine::novel {

struct Resource {
  /// Has an object that has not been unloaded.
  bool IsValid() const { return object && !object->IsUnloaded(); }

  std::string path;
  /// Null if there was no such resource of the requested type.
  std::shared_ptr<Asset> object;
};

struct Folder {
  std::string path;
};

/// Carries out one request of a provider, for however many wait for it and whether or not they go on waiting.
class ResourceRunner : public std::enable_shared_from_this<ResourceRunner> {
 public:
  ResourceRunner(std::string path, AssetType type) : Path(std::move(path)), Type(type) {}
  virtual ~ResourceRunner() = default;

  /// Runs up to the first wait now, and on from frame to frame. An error is logged and leaves the result empty.
  void Start();
  bool IsDone() const { return _routine && _routine->IsDone(); }

  const std::string Path;
  const AssetType Type;

 protected:
  virtual Routine<> RunAsync() = 0;

 private:
  std::optional<RoutineRunner> _routine;
};

template <class T>
class RunnerWithResult : public ResourceRunner {
 public:
  using ResourceRunner::ResourceRunner;
  const T& Result() const { return _result; }

 protected:
  void SetResult(T result) { _result = std::move(result); }

 private:
  T _result;
};

using LoadResourceRunner = RunnerWithResult<Resource>;
using LocateResourcesRunner = RunnerWithResult<std::vector<std::string>>;
using LocateFoldersRunner = RunnerWithResult<std::vector<Folder>>;

}  // namespace engine::novel
