#include "assets/package/remote_debugger_in_runtime.h"

#include "assets/package/vek_assets.h"
#include "engine/core/fields.h"

namespace assets {

void RemoteDebuggerInRuntime::Connect(std::shared_ptr<engine::EditorConnection> connection) {
  if (_connection) _connection->received.Remove(_listener);
  _connection = std::move(connection);
  if (_connection) _listener = _connection->received.Add(Bind(&RemoteDebuggerInRuntime::OnEditorMessage));
}

void RemoteDebuggerInRuntime::OnEditorMessage(const std::string& messageId, const std::string& bytes) {
  if (!IsLive() || !_connection || messageId != kMsgSendEditorToPlayer) return;
  RemoteCommand command;
  engine::Fields::Parse(bytes, "RemoteCommand").Read("CommandType", command.CommandType);
  if (command.CommandType != RemoteCommand::kSampleOnce) {
    throw std::logic_error("Not implemented : " + std::to_string(command.CommandType));
  }
  _connection->Send(kMsgSendPlayerToEditor, VekAssets::GetDebugReport().ToJson());
}

}  // namespace assets
