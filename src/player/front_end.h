#pragma once

#include <cstdio>
#include <string>

namespace player {

/// How the user sees the launcher and answers it.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  /// Before each frame. It never blocks.
  virtual void ReadInput() = 0;
  /// After each frame.
  virtual void Present() = 0;
  virtual void OpenUrl(const std::string& url) { PrintLine(url); }
  virtual void PrintLine(const std::string& line) { Print(line + '\n'); }
  /// A button waits for an answer that can no longer come, so the run ends unfinished, even after the hand-over.
  virtual bool IsStranded() const { return false; }

 protected:
  static void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
};

}  // namespace player
