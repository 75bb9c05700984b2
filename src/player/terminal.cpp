/*
 * Plays the scene as lines of text: ReadInput offers the buttons by name and taps the one a typed
 * line names, and Present compares the labels with what was shown before. New texts are printed at
 * once, while changed ones wait as pending until PrintChanges may run again. On a terminal the
 * changing texts share one line that is rewritten in place; elsewhere each is printed as a line of
 * its own.
 */
#include "player/terminal.h"

#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "engine/application/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"

namespace player {
namespace {

using namespace engine;

/// The least seconds between two prints of changing labels.
constexpr double kPauseInPlace = 0.1, kPauseInPipe = 0.75;

const std::string& NameOf(const Button* button) { return button->Object().Name(); }

std::string Trimmed(const std::string& line) {
  constexpr const char* kBlanks = " \t\r";
  const std::size_t first = line.find_first_not_of(kBlanks);
  // For "  ok\r" the first match is 2 and the last is 3, so 3 + 1 - 2 = 2 characters are kept.
  return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(kBlanks) + 1 - first);
}

}  // namespace

Terminal::Terminal() : _isInteractive(::isatty(STDOUT_FILENO) == 1) {}

Terminal::~Terminal() {
  PrintChanges();
  EndProgressLine();
}

void Terminal::ReadInput() {
  const std::vector<Button*> buttons = InDrawOrder<Button>();
  if (buttons.empty()) {
    _hasPrompted = false;
    return;
  }
  std::vector<std::string> names;
  std::ranges::transform(buttons, std::back_inserter(names), NameOf);
  const std::string choices = fmt::format("{}", fmt::join(names, " or "));
  if (_isInteractive && !std::exchange(_hasPrompted, true)) PrintLine("(type " + choices + ")");

  const auto line = ReadLine();
  // A missing line alone only means that nothing complete has been typed yet. A last line without
  // a newline is returned first, so the end of input is acted on in a later frame.
  if (!line && _hasInputEnded) {
    Log::Warning(fmt::format("Standard input has ended while a button waits for an answer ({}), so the launcher quits.",
                             choices));
    _isStranded = true;
    return Application::Quit();
  }
  if (!line) return;
  const auto button = std::ranges::find(buttons, Trimmed(*line), NameOf);
  if (button == buttons.end()) return Log::Warning("There is no such button; type " + choices);

  // The next question prompts again, even if it offers the same buttons.
  _hasPrompted = false;
  (*button)->Tap();
  // Now, so that a tip which comes straight back is printed anew.
  Present();
}

void Terminal::Present() {
  const std::vector<Label*> labels = InDrawOrder<Label>();
  const auto isGone = [&](const Shown& shown) { return std::ranges::count(labels, shown.label.Get()) == 0; };
  // The last figure of a progress is not lost when its label goes.
  if (std::ranges::any_of(_shown, isGone)) PrintChanges();
  // Only after the printing above, since the entry holds the pending text.
  std::erase_if(_shown, isGone);

  for (Label* label : labels) {
    const auto shown = std::ranges::find(_shown, label, [](const Shown& it) { return it.label.Get(); });
    if (shown == _shown.end()) {
      _shown.push_back({label, label->text});
      if (!label->text.empty()) PrintLine(label->text);
    } else if (shown->text != label->text) {
      *shown = {label, label->text, true, true};
    }
  }
  // Changes between two prints overwrite each other: a label that passes 10%, 11% and 12% within
  // one pause prints only 12%.
  if (Clock::RealTime() - _lastChangeTime >= (_isInteractive ? kPauseInPlace : kPauseInPipe)) PrintChanges();
}

void Terminal::PrintLine(const std::string& line) {
  EndProgressLine();
  FrontEnd::PrintLine(line);
}

void Terminal::PrintChanges() {
  if (std::ranges::none_of(_shown, &Shown::isPending)) return;
  _lastChangeTime = Clock::RealTime();
  std::vector<std::string> changing;
  for (Shown& shown : _shown) {
    if (shown.isChanging) changing.push_back(shown.text);
    // The exchange stands first so that the flag is cleared in both modes.
    if (std::exchange(shown.isPending, false) && !_isInteractive && !shown.text.empty()) PrintLine(shown.text);
  }
  // The carriage return and the erase sequence clear the old line, so a shorter text leaves no
  // remains of a longer one. Texts without a new change are joined in too, because the whole line
  // is rewritten.
  if (_isInteractive) Print(fmt::format("\r\x1b[K{}", fmt::join(changing, "  ")));
  _isProgressLineOpen = _isInteractive;
}

void Terminal::EndProgressLine() {
  if (std::exchange(_isProgressLineOpen, false)) Print("\n");
}

/// Byte by byte, so that nothing is taken from the input that belongs to a later question.
std::optional<std::string> Terminal::ReadLine() {
  constexpr std::size_t kMaxLineLength = 4096;
  pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
  // The zero timeout keeps the frame loop from blocking on input.
  while (!_hasInputEnded && ::poll(&input, 1, 0) == 1) {
    char byte = 0;
    const auto count = ::read(STDIN_FILENO, &byte, 1);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) break;
    _hasInputEnded = count <= 0;
    if (_hasInputEnded ? !_partialLine.empty() : byte == '\n' || _partialLine.size() >= kMaxLineLength) {
      return std::exchange(_partialLine, {});
    }
    // Kept in the member, so a line that arrives in pieces is completed over several frames.
    _partialLine += byte;
  }
  return std::nullopt;
}

}  // namespace player
