#include "engine/ui/log_console.h"

#include "engine/scene/component_fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

/// The start of the first line, cut between two characters.
std::string_view Headline(std::string_view message) {
  constexpr std::size_t kMaxBytes = 100;
  std::size_t length = std::min({message.find('\n'), message.size(), kMaxBytes});
  while (length > 0 && length < message.size() && (message[length] & 0xC0) == 0x80) --length;
  return message.substr(0, length);
}

Color ColorOf(LogLevel level) {
  if (level == LogLevel::Info) return {1, 1, 1, 0.8F};
  return level == LogLevel::Warning ? Color{1, 0.85F, 0.3F, 1} : Color{1, 0.45F, 0.4F, 1};
}

}  // namespace

void LogConsole::Read(const ComponentFields& fields) {
  fields.Read("lineCount", _lineCount);
  fields.Read("fontSize", _fontSize);
}

void LogConsole::OnCreate() {
  _hook = Log::AddHook([self = Ref(this)](const std::string& message, const std::string&, LogLevel level) {
    if (self) self->Append(message, level);
  });
}

void LogConsole::Append(std::string_view message, LogLevel level) {
  SceneObject& line = SceneObject::Create("line", &Object());
  auto& rect = line.AddComponent<UiRect>();
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  auto& label = line.AddComponent<Label>();
  label.text = Headline(message);
  label.fontSize = _fontSize;
  label.alignment = Label::Alignment::Left;
  label.color = ColorOf(level);

  _lines.emplace_back(line);
  if (std::ssize(_lines) > _lineCount) {
    _lines.front()->Destroy();
    _lines.pop_front();
  }
  const float height = _fontSize * 1.3F;
  for (float top = 0; const auto& shown : _lines) {
    shown->GetComponent<UiRect>()->SetOffsets({_fontSize / 2, top - height}, {0, top});
    top -= height;
  }
}

}  // namespace engine
