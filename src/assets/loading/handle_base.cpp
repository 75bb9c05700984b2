/*
 * Forwards a handle's calls to its provider through one gate, Provider, which checks validity and
 * logs the warning.
 */
#include "assets/loading/handle_base.h"

#include "assets/core/vek_logger.h"

namespace assets {

engine::Until HandleBase::Task() const {
  const auto provider = Provider();
  return provider ? provider->Task() : engine::Until([] { return true; });
}

void HandleBase::WaitForAsyncComplete() const {
  if (const auto provider = Provider()) provider->WaitForAsyncComplete();
}

std::shared_ptr<ProviderBase> HandleBase::Provider() const {
  if (IsValid()) return _provider;
  // Forget clears _provider on release, so a pointer that is still set here means that the
  // provider itself was destroyed.
  VekLogger::Warning((_provider ? "Provider is destroyed : " : "Operation handle is released : ") +
                     _assetInfo.AssetPath());
  return nullptr;
}

void HandleBase::ReleaseInternal() {
  const auto provider = Provider();
  if (!provider) return;
  provider->ReleaseHandle(*this);
}

}  // namespace assets
