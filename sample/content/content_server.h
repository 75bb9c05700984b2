#pragma once

#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

#include "content/packer.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace sample {

/// A content server on a loopback port that can be told to misbehave. Any thread may use it.
class ContentServer {
 public:
  enum class Fault {
    None,
    Unavailable,   ///< 503, with an error page
    SignInPage,    ///< 200, with a page in place of the file
    WrongBytes,    ///< the right length, but one byte differs
    CloseEarly,    ///< half of the body, and then the connection ends
    Stall,         ///< half of the body, and then nothing for as long as the server lives
    IgnoreRange,   ///< the whole file, whatever was asked for
    RedirectAway,  ///< 302 to the address that the file holds
  };
  static constexpr int kAlways = std::numeric_limits<int>::max();

  struct Request {
    std::string target;
    std::string range;
  };

  /// On a free port if it is 0. Throws if the port is taken.
  explicit ContentServer(int port = 0);
  ~ContentServer();

  /// Without a trailing slash.
  std::string Url() const;

  /// Paths begin with a slash.
  void Put(const std::string& path, std::string bytes);
  void Put(const std::string& folder, const Files& files);
  /// The next `times` requests for paths that end in `suffix` meet the fault.
  void Misbehave(const std::string& suffix, Fault fault, int times = kAlways);
  /// Of each response; 0 is as fast as it goes.
  void LimitSpeed(std::size_t bytesPerSecond) { _bytesPerSecond = bytesPerSecond; }

  /// The requests since the last call.
  std::vector<Request> TakeRequests();

 private:
  void Answer(const httplib::Request& request, httplib::Response& response);
  std::pair<std::shared_ptr<const std::string>, Fault> Receive(const httplib::Request& request);
  void Stream(httplib::Response& response, const std::shared_ptr<const std::string>& body, Fault fault);

  std::mutex _mutex;
  std::map<std::string, std::shared_ptr<const std::string>> _files;
  std::map<std::string, std::pair<Fault, int>> _faults;
  std::vector<Request> _requests;
  std::atomic<std::size_t> _bytesPerSecond = 0;
  std::atomic<bool> _isStopping = false;
  std::unique_ptr<httplib::Server> _server;
  int _port;
  std::jthread _thread;
};

}  // namespace sample
