#include "hotupdate/version_checker.h"

#include "common/loger.h"

namespace hotupdate {

using engine::Notify;

VersionChecker::VersionChecker(const std::string& packageName, std::string url, std::string localVersion)
    : _url(std::move(url)), _comparison{.localVersion = std::move(localVersion), .saveKey = SaveKeyOf(packageName)} {
  RequestVersion();
}

void VersionChecker::RequestVersion() {
  _request = RequestText(_url, kVersionInfoFormat, std::bind_front(&VersionChecker::OnReply, this));
}

void VersionChecker::CheckUpdate(std::optional<std::string> activeVersion) {
  _comparison.activeVersion = std::move(activeVersion);
  const auto [result, installed] = _comparison.Decide();
  _cacheVersion = installed;
  const std::string info = result == VersionCheckResult::UpdateUnnecessary ? installed : _comparison.remoteVersion;
  Notify(CheckUpdateResult, result, info);
}

void VersionChecker::OnReply(const TextReply& reply) {
  if (!reply.succeeded) {
    common::Loger::LogError("RequestVersionError:" + reply.text);
    return Notify(CheckUpdateResult, VersionCheckResult::CheckFailed, reply.text);
  }
  _comparison.remoteVersion = reply.text;
  Notify(CheckUpdateResult, VersionCheckResult::CheckSuccess, "");
}

}  // namespace hotupdate
