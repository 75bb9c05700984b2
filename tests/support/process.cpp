#include "support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "engine/core/file.h"

namespace tests {

Process::Process(const std::vector<std::string>& command, const std::string& input, std::string filePrefix)
    : _filePrefix(std::move(filePrefix)) {
  engine::ReplaceFile(_filePrefix + ".in", input);
  posix_spawn_file_actions_t files;
  ::posix_spawn_file_actions_init(&files);
  ::posix_spawn_file_actions_addopen(&files, STDIN_FILENO, (_filePrefix + ".in").c_str(), O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (_filePrefix + ".out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (_filePrefix + ".err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  const int error = ::posix_spawnp(&_id, arguments[0], &files, nullptr, arguments.data(), environ);
  ::posix_spawn_file_actions_destroy(&files);
  if (error != 0) throw std::runtime_error("Cannot run " + command[0]);
}

Process::~Process() {
  Signal(SIGKILL);
  Wait();
}

void Process::Signal(int signal) const {
  if (!_status) ::kill(_id, signal);
}

int Process::Wait() {
  if (int status = 0; !_status) {
    ::waitpid(_id, &status, 0);
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return *_status;
}

std::string Process::Output() const { return engine::ReadFile(_filePrefix + ".out"); }
std::string Process::Log() const { return engine::ReadFile(_filePrefix + ".err"); }

}  // namespace tests
