#pragma once

#include <deque>

#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace engine {

/// Shows the last lines of the log at the top of its rectangle, one label to a line. Fields: "lineCount", "fontSize".
class LogConsole : public Component {
 protected:
  void Read(const ComponentFields& fields) override;
  void OnCreate() override;
  void OnDestroy() override { Log::RemoveHook(_hook); }

 private:
  void Append(std::string_view message, LogLevel level);

  int _lineCount = 8;
  float _fontSize = 20;
  std::deque<Ref<SceneObject>> _lines;
  ListenerId _hook = ListenerId::None;
};

}  // namespace engine
