#include "assets/core/operation_system.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/clock.h"

namespace assets {
namespace {

using Operations = std::vector<std::shared_ptr<AsyncOperationBase>>;
constexpr std::size_t kExpectedOperations = 1000;

Operations operations;
Operations newList;
/// When the present step began; none while the system is not running.
std::optional<double> frameTime;

void MergeNewList() {
  const bool needsSorting = std::ranges::any_of(newList, [](const auto& it) { return it->Priority != 0; });
  std::ranges::move(newList, std::back_inserter(operations));
  newList.clear();
  if (needsSorting) {
    std::ranges::stable_sort(operations, [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
  }
}

}  // namespace

void OperationSystem::Initialize() {
  operations.reserve(kExpectedOperations);
  newList.reserve(kExpectedOperations);
  frameTime = engine::Clock::RealTime();
}

void OperationSystem::Update() {
  frameTime = engine::Clock::RealTime();
  MergeNewList();
  // By index, and holding each one: a callback may destroy the whole system.
  for (std::size_t i = 0; i < operations.size() && !IsBusy(); ++i) {
    const auto operation = operations[i];
    if (operation->IsFinish()) continue;
    if (!operation->IsDone()) operation->InternalOnUpdate();
    if (operation->IsDone()) operation->SetFinish();
  }
  std::erase_if(operations, [](const auto& operation) { return operation->IsFinish(); });
}

void OperationSystem::DestroyAll() {
  operations.clear();
  newList.clear();
  frameTime.reset();
  MaxTimeSlice = kUnlimited;
}

bool OperationSystem::IsBusy() {
  if (MaxTimeSlice == kUnlimited || !frameTime) return false;
  return (engine::Clock::RealTime() - *frameTime) * 1000 >= static_cast<double>(MaxTimeSlice);
}

void OperationSystem::StartOperation(const std::shared_ptr<AsyncOperationBase>& operation) {
  if (!operation) throw std::invalid_argument("The operation is null !");
  newList.push_back(operation);
  operation->SetStart();
}

void OperationSystem::StartOperation(std::string packageName, const std::shared_ptr<AsyncOperationBase>& operation) {
  if (operation) operation->SetPackageName(std::move(packageName));
  StartOperation(operation);
}

void OperationSystem::ClearPackageOperation(const std::string& packageName) {
  for (const Operations& copy : {newList, operations}) {
    for (const auto& operation : copy) {
      if (operation->PackageName() == packageName) operation->SetAbort();
    }
  }
}

}  // namespace assets
