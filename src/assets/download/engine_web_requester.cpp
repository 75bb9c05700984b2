#include "assets/download/engine_web_requester.h"

#include "engine/core/text.h"

namespace assets {

std::string EngineWebRequesterBase::GetError() const {
  return _request ? "URL : " + _url + " Error : " + _request->Error() : "";
}

void EngineWebRequesterBase::CheckTimeout() {
  if (_request && _watch->HasStalled(_request->DownloadedBytes())) _request->Abort();
}

void EngineWebRequesterBase::Send(std::string url, std::optional<engine::FileTarget> file, int timeout) {
  if (_watch) return;
  _url = std::move(url);
  ResetTimeout(timeout);
  _request = DownloadHelper::NewRequest(_url);
  if (file) _request->SetFileTarget(std::move(*file));
  _request->Send();
}

std::string EngineWebDataRequester::GetText() const { return std::string(engine::WithoutByteOrderMark(GetData())); }

}  // namespace assets
