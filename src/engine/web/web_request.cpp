/*
 * Hands a copy of the order to the network as a shared Transfer, then answers every question from
 * that transfer's state. The network may keep the transfer after its owner is gone, and later
 * changes to the order do not reach it. Before Send, the answers are neutral and Abort does
 * nothing.
 */
#include "engine/web/web_request.h"

#include <fmt/format.h>

#include "engine/web/network.h"

namespace engine {

void WebRequest::SetHeader(const std::string& name, const std::string& value) {
  _order.headers.push_back(fmt::format("{}: {}", name, value));
}

void WebRequest::Send() {
  if (_transfer) throw std::logic_error("The request has already been sent");
  _transfer = std::make_shared<Transfer>(_order);
  Network::Current().Start(_transfer);
}

void WebRequest::Abort() {
  if (_transfer) Network::Current().Abort(*_transfer);
}

float WebRequest::Progress() const {
  if (IsSuccess()) return 1;
  const std::uint64_t expected = _transfer ? _transfer->ExpectedBytes() : 0;
  return expected == 0 ? 0 : static_cast<float>(DownloadedBytes()) / static_cast<float>(expected);
}

bool WebRequest::IsSuccess() const { return IsDone() && Outcome().error.empty() && IsSuccessStatus(ResponseCode()); }

std::string WebRequest::Error() const {
  if (!IsDone() || IsSuccess()) return {};
  // A 404 that arrived whole has an empty error text, as has a file download ended by an error
  // page; both are reported as "HTTP 404".
  return Outcome().error.empty() ? fmt::format("HTTP {}", ResponseCode()) : Outcome().error;
}

const Transfer::Outcome& WebRequest::Outcome() const {
  static const Transfer::Outcome kNone;
  const Transfer::Outcome* outcome = _transfer ? _transfer->GetOutcome() : nullptr;
  return outcome ? *outcome : kNone;
}

}  // namespace engine
