#pragma once

#include <vector>

#include "engine/ui/graphic.h"
#include "player/front_end.h"

namespace player {

/// The terminal as the screen. A label's text is printed when it appears and when it changes; a line of input taps the
/// visible button of that name. If the input has ended while a button is waiting, the application quits unfinished and
/// the log says why.
class Terminal final : public FrontEnd {
 public:
  Terminal();
  ~Terminal() override;

  void ReadInput() override;
  void Present() override;
  void PrintLine(const std::string& line) override;
  bool IsStranded() const override { return _isStranded; }

 private:
  struct Shown {
    engine::Ref<engine::Label> label;
    std::string text;
    /// The text is newer than what was printed.
    bool isPending = false;
    /// It has changed since it appeared, as progress does.
    bool isChanging = false;
  };

  void PrintChanges();
  void EndProgressLine();
  std::optional<std::string> ReadLine();

  const bool _isInteractive;
  std::vector<Shown> _shown;
  double _lastChangeTime = 0;
  bool _isProgressLineOpen = false;
  bool _hasPrompted = false;
  std::string _partialLine;
  bool _hasInputEnded = false;
  bool _isStranded = false;
};

}  // namespace player
