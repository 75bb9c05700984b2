/*
 * Drives file transfers and the HTTP client against the fixture's test server, whose faults are
 * set for a path before the requests they should hit. The fixture serves a 3 MiB body at /file,
 * and Download sends a request that writes into a file target. Tests then await the request, or
 * watch it without running a frame. The last two tests shut the network down while transfers start
 * or wait in a queue, and check that each one still ends.
 */
#include <arpa/inet.h>

#include "engine/core/file.h"
#include "engine/core/thread_pool.h"
#include "engine/frame_loop.h"
#include "engine/web/http_request.h"
#include "engine/web/web_request.h"
#include "support/engine_test.h"

namespace tests {
namespace {

class WebTest : public EngineTest {
 protected:
  // Member initialisers run before this body, so body is already filled when it is put on the
  // server.
  WebTest() { Server().Put("/file", body); }

  // The request comes back already sent, so the target and the header are set first. An empty
  // range leaves the header out and asks for the whole file.
  std::unique_ptr<WebRequest> Download(const std::string& url, FileTarget target, const std::string& range = "") {
    auto request = std::make_unique<WebRequest>(url);
    request->SetFileTarget(std::move(target));
    if (!range.empty()) request->SetHeader("Range", range);
    request->Send();
    return request;
  }

  // 3 << 20 is 3,145,728 bytes. It halves evenly to 1,572,864, so a transfer cut in the middle has
  // a progress of exactly 0.5.
  const std::string body = sample::Noise(3 << 20, 1);
  const std::string url = Server().Url() + "/file";
  const std::string path = Path("download");
};

// Each row begins with the first 1000 bytes on disk and asks for the rest in append mode. A 206
// adds bytes 1000 onwards. A 200 carries the whole body and must replace the file, or the first
// 1000 bytes would stand there twice. A 503 must not add its own content, and an early close keeps
// what had arrived.
TEST_F(WebTest, EachAnswerToARangeRequestLeavesTheRightFile) {
  const std::string start = body.substr(0, 1000);
  struct Row {
    Fault fault;
    long code;
    bool succeeds;
    std::string file;
  };
  for (const Row& row : {Row{Fault::None, 206, true, body}, Row{Fault::IgnoreRange, 200, true, body},
                         Row{Fault::Unavailable, 503, false, start},
                         Row{Fault::CloseEarly, 206, false, body.substr(0, body.size() / 2)}}) {
    SCOPED_TRACE(static_cast<int>(row.fault));
    ReplaceFile(path, start);
    Server().Misbehave("/file", row.fault, 1);
    const auto request = Await(Download(url, {.path = path, .append = true}, "bytes=1000-"));
    EXPECT_EQ(request->ResponseCode(), row.code);
    EXPECT_EQ(request->IsSuccess(), row.succeeds);
    EXPECT_EQ(request->Error().empty(), row.succeeds);
    EXPECT_TRUE(ReadFile(path) == row.file);
  }
}

TEST_F(WebTest, AnAbortedRequestIsDoneWithItsFileAtOnce) {
  Server().Misbehave("/file", Fault::Stall);
  for (const bool removeOnAbort : {false, true}) {
    const auto request = Download(url, {.path = path, .removeOnAbort = removeOnAbort});
    // No frame runs: the transfer does not need any.
    while (request->DownloadedBytes() < body.size() / 2) std::this_thread::yield();
    EXPECT_FLOAT_EQ(request->Progress(), 0.5F);
    // Nothing waits between this call and the checks, so Abort itself must finish the request and
    // have the file kept or removed by the time it returns.
    request->Abort();
    EXPECT_TRUE(request->IsDone() && !request->IsSuccess());
    // file_size throws on a missing file, so a removed file is counted as 0 bytes.
    EXPECT_EQ(std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0,
              removeOnAbort ? 0 : body.size() / 2);
  }
}

TEST_F(WebTest, ReachesOnlyWhatItMay) {
  ReplaceFile(Path("local 文件"), "content");
  Server().Put("/a name/文件", "content");
  Server().Put("/a/hop", Server().Url() + "/a%20name/%E6%96%87%E4%BB%B6");
  Server().Put("/local/hop", "file://" + Path("download"));
  Server().Put("/endless/hop", "/endless/hop");
  // /hop ends three of the paths above, and the content put at each is the place its redirect
  // leads to.
  Server().Misbehave("/hop", Fault::RedirectAway);

  for (const std::string& good :
       {Server().Url() + "/a name/文件", Server().Url() + "/a/hop", "jar:file://" + Path("local 文件")}) {
    // Without this, the content left by the previous address could pass for the result of this
    // one.
    std::filesystem::remove(path);
    EXPECT_EQ(Await(Download(good, {path}))->Error(), "") << good;
    EXPECT_EQ(ReadFile(path), "content") << good;
  }
  for (const std::string& bad : {"file://" + path, Server().Url() + "/local/hop", Server().Url() + "/endless/hop",
                                 "jar:file://" + Path("missing"), std::string("/no/host")}) {
    EXPECT_NE(Await(Download(bad, {Path("other")}))->Error(), "") << bad;
  }
  // On Linux each write to /dev/full fails for lack of space, which tests the write error without
  // filling a disk.
  EXPECT_THAT(Await(Download(url, {"/dev/full"}))->Error(), HasSubstr("No space left"));
}

TEST_F(WebTest, TheHttpClientReportsEachFinalStateOnce) {
  // A port whose queue is full takes no more connections, and refuses none.
  const int deaf = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(deaf, generic, size) | ::getsockname(deaf, generic, &size) | ::listen(deaf, 0), 0);
  // With a backlog of 0, this one connection fills the queue on Linux, so the later request to the
  // port waits without an answer.
  ASSERT_EQ(::connect(::socket(AF_INET, SOCK_STREAM, 0), generic, size), 0);
  Server().Put("/stall", body);
  Server().Misbehave("/stall", Fault::Stall);
  Server().Misbehave("/file", Fault::CloseEarly);

  std::vector<std::string> reports;
  // The callback holds reports by reference. The vector is declared before the requests kept
  // below, so it outlives them.
  const auto send = [&](const std::string& target) {
    return std::make_unique<HttpRequest>(target, HttpRequest::Timeouts{10, 5}, [&](const HttpResponse& response) {
      reports.push_back(fmt::format("{} {}", ToString(response.state), response.status));
    });
  };
  const auto stalled = send(Server().Url() + "/stall");
  // Once the server has seen this request its connection stands, so it can end only as TimedOut
  // and not as ConnectionTimedOut.
  RunUntil([&] { return !RequestedFiles().empty(); });
  const auto unheard = send(fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port)));
  // The returned pointer is a temporary, so the request is destroyed at the end of this statement.
  // Its report comes in a later frame, which is why the list is still empty on the next line.
  send(Server().Url() + "/dropped");
  EXPECT_THAT(reports, IsEmpty());
  for (const std::string& target : {Server().Url() + "/missing", url}) {
    const auto request = send(target);
    // In the first round the list may still be empty, so the count is raised to 1 and the wait
    // ends at two reports, the aborted one and the 404. The second round starts from 2 and ends at
    // 3.
    RunUntil([&, count = std::max<std::size_t>(reports.size(), 1)] { return reports.size() > count; });
  }
  Step(5);
  Step(5);
  Step(5);
  // The status is 0 where no answer came. The transfer that was cut short keeps the 200 it had
  // received, though its state is Error.
  EXPECT_THAT(reports, ElementsAre("Aborted 0", "Finished 404", "Error 200", "ConnectionTimedOut 0", "TimedOut 0"));
}

TEST_F(WebTest, ATransferThatArrivesWhileOrAfterTheNetworkShutsDownEndsAtOnce) {
  Server().Put("/small", "small");
  ReplaceFile(Path("local"), "local");
  const std::array<std::string, 2> targets = {Server().Url() + "/small", "jar:file://" + Path("local")};
  // Only the sender thread touches this vector until the join, and only the test thread after it,
  // so it needs no lock.
  std::vector<std::unique_ptr<WebRequest>> requests;
  std::atomic<bool> isShutDown = false;
  std::atomic<int> sent = 0;
  // Another thread starts transfers, on the lanes and on the pool, before they stop, while they stop and after.
  std::thread sender([&] {
    // late rises only once the flag is set, so exactly ten more transfers are sent after Shutdown
    // has returned. sent goes up by one for each request, so an index modulo 2 gives its target
    // here and in the check below.
    for (int late = 0; late < 10; ++sent) {
      if (isShutDown) ++late;
      requests.push_back(std::make_unique<WebRequest>(targets[sent % 2]));
      requests.back()->Send();
    }
  });
  while (sent < 200) std::this_thread::yield();
  FrameLoop::Shutdown();
  isShutDown = true;
  sender.join();

  for (std::size_t index = 0; index < requests.size(); ++index) {
    ASSERT_TRUE(requests[index]->IsDone()) << index << ": " << targets[index % 2];
    // An empty error belongs to a transfer that finished in time; the other two belong to one
    // stopped on its way and one that came too late.
    EXPECT_THAT(requests[index]->Error(), testing::AnyOf("", "Request aborted", "The network has shut down")) << index;
  }
  for (const std::string& target : targets) {
    WebRequest request(target);
    request.Send();
    EXPECT_TRUE(request.IsDone()) << target;
    EXPECT_EQ(request.Error(), "The network has shut down") << target;
  }
}

TEST_F(WebTest, PoolWorkThatWaitsForALocalCopyThatAStoppingPoolDropsDoesNotHoldTheShutdown) {
  ReplaceFile(Path("local"), "local");
  std::atomic<bool> isSent = false, isDone = false;
  // The copy waits in the queue behind more work than the pool has workers, and the stopping pool drops it.
  ThreadPool::Queue([&] {
    for (int i = 0; i < 32; ++i) ThreadPool::Queue([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
    WebRequest request("jar:file://" + Path("local"));
    request.Send();
    // Set after Send, so the shutdown starts only when the copy has been handed over.
    isSent = true;
    // The deadline lets this task return even if the request never ends, so a failure shows as
    // isDone being false and not as a test that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    isDone = request.IsDone();
  });
  while (!isSent) std::this_thread::yield();
  FrameLoop::Shutdown();
  // This relies on Shutdown waiting for the running task, whose last statement sets isDone.
  EXPECT_TRUE(isDone);
}

}  // namespace
}  // namespace tests
