#pragma once

#include "assets/loading/provider_base.h"
#include "engine/core/type_name.h"

namespace assets {

/// One caller's share of a load. A routine can co_await the shared_ptr to it. Releasing the handle gives the share
/// up; merely dropping it keeps the asset loaded. A handle that was released, or whose package was unloaded by force,
/// is invalid: it logs a warning and answers with neutral values, IsDone's false among them. Main thread only.
class HandleBase : public std::enable_shared_from_this<HandleBase> {
 public:
  explicit HandleBase(std::shared_ptr<ProviderBase> provider)
      : _assetInfo(provider->MainAssetInfo), _provider(std::move(provider)) {}
  HandleBase(const HandleBase&) = delete;
  HandleBase& operator=(const HandleBase&) = delete;
  virtual ~HandleBase() = default;

  /// The only query that never warns.
  bool IsValid() const { return _provider && !_provider->IsDestroyed(); }
  const AssetInfo& GetAssetInfo() const { return _assetInfo; }

  EOperationStatus Status() const { return Ask(&ProviderBase::Status); }
  bool IsDone() const { return Ask(&ProviderBase::IsDone); }
  float Progress() const { return Ask(&ProviderBase::Progress); }
  std::string LastError() const { return Ask(&ProviderBase::Error); }
  DownloadStatus GetDownloadStatus() const { return Ask(&ProviderBase::GetDownloadStatus); }
  /// Over at once for an invalid handle.
  engine::Until Task() const;

  /// Finishes the load before it returns, unless a bundle has to be downloaded first.
  void WaitForAsyncComplete() const;

 protected:
  /// Null, with the warning, if the handle is invalid.
  std::shared_ptr<ProviderBase> Provider() const;
  void ReleaseInternal();

  /// A member of the provider, or its neutral value.
  template <class Member>
  std::remove_cvref_t<std::invoke_result_t<Member, ProviderBase&>> Ask(Member member) const {
    if (const auto provider = Provider()) return std::invoke(member, *provider);
    return {};
  }

 private:
  friend class ProviderBase;
  friend class ResourceManager;
  virtual void InvokeCallback() = 0;
  void Forget() {
    _position.reset();
    _provider.reset();
  }

  AssetInfo _assetInfo;
  std::shared_ptr<ProviderBase> _provider;
  /// Where the provider lists the handle, until it is released.
  std::optional<ProviderBase::HandleList::iterator> _position;
};

/// Gives a kind of handle its completion callbacks.
template <class Handle>
class TypedHandle : public HandleBase {
 public:
  using HandleBase::HandleBase;

  /// If the load is already done, the callback runs before this returns. Throws on an invalid handle.
  engine::ListenerId Completed(std::function<void(Handle&)> callback) {
    RequireValid();
    if (!IsDone()) return _callback.Add(std::move(callback));
    engine::Notify(std::move(callback), static_cast<Handle&>(*shared_from_this()));
    return engine::ListenerId::None;
  }

  void RemoveCompleted(engine::ListenerId id) {
    RequireValid();
    _callback.Remove(id);
  }

 private:
  void InvokeCallback() final { _callback.RaiseOnce(static_cast<Handle&>(*this)); }

  void RequireValid() const {
    if (!Provider()) throw std::logic_error(engine::ShortTypeName(typeid(Handle)) + " is invalid");
  }

  engine::Event<Handle&> _callback;
};

}  // namespace assets
