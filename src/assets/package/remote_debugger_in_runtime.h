#pragma once

#include "engine/application/editor_connection.h"
#include "engine/scene/component.h"

namespace assets {

/// Answers the editor's requests for a debug report, while it is enabled. The launcher itself never attaches one.
class RemoteDebuggerInRuntime : public engine::Component {
 public:
  static constexpr const char* kMsgSendEditorToPlayer = "4d1926c9df5b052469a1c63448b7609a";
  static constexpr const char* kMsgSendPlayerToEditor = "e34a5702dd353724aa315fb8011f08c3";

  /// Replaces the earlier connection. Null only disconnects.
  void Connect(std::shared_ptr<engine::EditorConnection> connection);

 private:
  struct RemoteCommand {
    static constexpr int kSampleOnce = 0;
    int CommandType = kSampleOnce;
  };

  void OnDestroy() override { Connect(nullptr); }
  void OnEditorMessage(const std::string& messageId, const std::string& bytes);

  std::shared_ptr<engine::EditorConnection> _connection;
  engine::ListenerId _listener = engine::ListenerId::None;
};

}  // namespace assets
