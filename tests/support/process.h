#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tests {

/// A child process whose output goes to files. Destroying it kills it.
class Process {
 public:
  /// `input` is all that it gets to read. Its output goes to `filePrefix` with ".out" and ".err".
  Process(const std::vector<std::string>& command, const std::string& input, std::string filePrefix);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  pid_t Id() const { return _id; }
  void Signal(int signal) const;
  /// The exit status, or 128 plus the signal that ended it.
  int Wait();
  std::string Output() const;
  std::string Log() const;

 private:
  std::string _filePrefix;
  pid_t _id = 0;
  std::optional<int> _status;
};

}  // namespace tests
