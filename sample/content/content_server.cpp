/*
 * Serves files from memory over HTTP and spoils the answers on demand. Answer runs on the
 * library's threads: Receive logs the request and picks body and fault under the mutex, and the
 * reply is then made without the lock. Bodies are shared and constant, so a Put during a response
 * replaces the entry in the map and leaves the bytes being sent alone.
 */
#include "content/content_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <utility>

namespace sample {

using namespace std::chrono_literals;

ContentServer::ContentServer(int port) : _server(std::make_unique<httplib::Server>()), _port(port) {
  // A connection that is kept alive holds on to its thread.
  _server->new_task_queue = [] { return new httplib::ThreadPool(32); };
  _server->set_tcp_nodelay(true).set_keep_alive_timeout(1).set_keep_alive_max_count(1000);
  // The library's default, SO_REUSEPORT, would let a second server share a chosen port with the first.
  _server->set_socket_options([](socket_t socket) {
    // Lets a chosen port be bound again while closed connections of an earlier server still linger
    // on it.
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  _server->Get(".*", std::bind_front(&ContentServer::Answer, this));
  // Binding happens on the caller's thread, so that a failure throws from the constructor and Url
  // knows the port at once. Only the accepting of connections moves to `_thread`, and the
  // constructor waits until it runs.
  if (_port == 0) {
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port < 0) throw std::runtime_error("There is no free loopback port");
  } else if (!_server->bind_to_port("127.0.0.1", _port)) {
    throw std::runtime_error(fmt::format("Cannot listen on the loopback port {}: is it taken?", _port));
  }
  _thread = std::jthread([this] { _server->listen_after_bind(); });
  while (!_server->is_running()) std::this_thread::sleep_for(1ms);
}

ContentServer::~ContentServer() {
  // Set first, because a stalled response loops until it sees this and would keep the server from
  // finishing. `_thread` is the last member, so it is joined before the members it uses are
  // destroyed.
  _isStopping = true;
  _server->stop();
}

std::string ContentServer::Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

void ContentServer::Put(const std::string& path, std::string bytes) {
  const std::lock_guard lock(_mutex);
  _files[path] = std::make_shared<const std::string>(std::move(bytes));
}

void ContentServer::Put(const std::string& folder, const Files& files) {
  for (const auto& [name, bytes] : files) Put(std::string(folder).append("/").append(name), bytes);
}

void ContentServer::Misbehave(const std::string& suffix, Fault fault, int times) {
  const std::lock_guard lock(_mutex);
  // A second call for the same suffix replaces the first plan, together with what was left of its
  // count.
  _faults[suffix] = {fault, times};
}

std::vector<ContentServer::Request> ContentServer::TakeRequests() {
  const std::lock_guard lock(_mutex);
  return std::exchange(_requests, {});
}

auto ContentServer::Receive(const httplib::Request& request) -> std::pair<std::shared_ptr<const std::string>, Fault> {
  const std::lock_guard lock(_mutex);
  // Requests for missing files are logged as well. The target keeps the query, while the lookup
  // below goes by the path alone.
  _requests.push_back({request.target, request.get_header_value("Range")});
  const auto body = _files.contains(request.path) ? _files[request.path] : nullptr;
  // The first plan in the order of the suffixes that matches and has requests left is used, and
  // only its count drops. With a count of 2, the third matching request goes on to other plans or
  // gets no fault.
  for (auto& [suffix, plan] : _faults) {
    if (!request.path.ends_with(suffix) || plan.second == 0) continue;
    --plan.second;
    return {body, plan.first};
  }
  return {body, Fault::None};
}

void ContentServer::Answer(const httplib::Request& request, httplib::Response& response) {
  auto [body, fault] = Receive(request);
  // The library applies a range to whatever is answered, unless the request forgets that it asked for one.
  const auto ignoreRange = [&] { const_cast<httplib::Request&>(request).ranges.clear(); };

  if (fault == Fault::Unavailable || fault == Fault::SignInPage || !body) {
    // Otherwise a request for a range would get a slice of the page instead of all of it with the
    // status below.
    ignoreRange();
    response.status = fault == Fault::SignInPage ? 200 : (fault == Fault::Unavailable ? 503 : 404);
    return response.set_content("<html>Not what you asked for</html>", "text/html");
  }
  if (fault == Fault::RedirectAway) return response.set_redirect(*body);
  if (fault == Fault::IgnoreRange) ignoreRange();
  if (fault == Fault::WrongBytes) {
    // Damages a copy, since the stored body is shared with other responses. One bit of the middle
    // byte flips, so the length stays right and only a check of the content can tell.
    std::string damaged = *body;
    damaged.at(damaged.size() / 2) ^= 1;
    body = std::make_shared<const std::string>(std::move(damaged));
  }
  if (!body->empty()) Stream(response, body, fault);
}

void ContentServer::Stream(httplib::Response& response, const std::shared_ptr<const std::string>& body, Fault fault) {
  const std::size_t size = body->size();
  // The full size is still announced below, so the client can tell that bytes are missing. Offsets
  // count from the start of the file: of 1000 bytes, a resumed request from 500 on gets none under
  // these two faults.
  const std::size_t end = fault == Fault::CloseEarly || fault == Fault::Stall ? size / 2 : size;
  // Captures copies, the shared pointer among them, because the library calls this after Answer
  // has returned.
  const auto sendPiece = [=, this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
    if (offset >= end) {
      while (fault == Fault::Stall && !_isStopping) std::this_thread::sleep_for(5ms);
      return false;
    }
    // Read anew for each piece, so that a new limit also affects running responses. A piece is a
    // fiftieth of the speed after 20 ms: 1,000,000 bytes a second gives pieces of 20,001. The
    // added byte keeps limits below 50 from giving empty pieces.
    const std::size_t speed = _bytesPerSecond;
    if (speed > 0) std::this_thread::sleep_for(20ms);
    return sink.write(body->data() + offset, std::min({length, end - offset, speed > 0 ? speed / 50 + 1 : size}));
  };
  response.set_content_provider(size, "application/octet-stream", sendPiece);
}

}  // namespace sample
