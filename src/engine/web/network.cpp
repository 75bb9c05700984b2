/*
 * Runs each http or https transfer as a libcurl easy handle on one of three lane threads, and
 * copies local files on the thread pool. Start puts a transfer on the least loaded lane's list,
 * under the lane's mutex, and wakes the lane; Run wraps it in an Exchange, drives it, and drops it
 * once the transfer is done. That done flag is what Run goes by, so an abort only has to set it
 * and wake the lanes. Stop joins a lane's thread before cleaning up its multi handle, because the
 * thread uses the handle without the lock.
 */
#include "engine/web/network.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "engine/core/immortal.h"
#include "engine/core/thread_pool.h"

namespace engine {
namespace {

constexpr long kReceiveBufferSize = 512 << 10;
constexpr int kMaxRedirects = 10;
constexpr const char* kShutDownError = "The network has shut down";

template <class T, void (*Free)(T*)>
using CurlPtr = std::unique_ptr<T, std::integral_constant<void (*)(T*), Free>>;

void CopyLocalFile(Transfer& transfer) {
  try {
    File source(transfer.GetOrder().url.substr(kLocalFileScheme.size()), File::Mode::Read);
    transfer.MarkConnected();
    transfer.Begin(200, static_cast<std::uint64_t>(source.Size()));
    std::vector<char> buffer(kReceiveBufferSize);
    // Checked before each piece, so an abort from another thread stops the copy early. An empty
    // piece is taken as the end of the file.
    while (!transfer.IsDone()) {
      const std::string_view piece = source.Read(buffer);
      piece.empty() ? transfer.Finish() : transfer.Receive(piece);
    }
  } catch (const std::exception& error) {
    transfer.Finish(error.what());
  }
}

/// A transfer on the wire. It lives on the thread of its lane.
class Exchange {
 public:
  Exchange(CURLM* multi, std::shared_ptr<Transfer> transfer) : _multi(multi), _transfer(std::move(transfer)) {
    for (const std::string& header : _transfer->GetOrder().headers) {
      // Released first because the append returns the head of the same list, which reset would
      // otherwise free as the old value.
      _headers.reset(curl_slist_append(_headers.release(), header.c_str()));
    }
    CURL* easy = Handle();
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _headers.get());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _errorText.data());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Without this, dropping a transfer waits for its name lookup, and every other transfer waits with it.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, OnConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    Request(_transfer->GetOrder().url);
  }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;
  // Leaves the multi handle before the members free the easy handle. The abort changes nothing for
  // a transfer that is done; it ends those still running when the lane stops.
  ~Exchange() {
    curl_multi_remove_handle(_multi, Handle());
    _transfer->Abort();
  }

  CURL* Handle() const { return _easy.get(); }
  bool IsOver() const { return _transfer->IsDone(); }

  void OnResponseEnded(CURLcode result) {
    if (result != CURLE_OK) return _transfer->Finish(_errorText[0] ? _errorText.data() : curl_easy_strerror(result));
    if (const char* target = Info<char*>(CURLINFO_REDIRECT_URL)) return FollowRedirect(target);
    // A response without a body never reaches OnBody, so its status is recorded, and its empty
    // file created, here.
    BeginOnce();
    _transfer->Finish();
  }

 private:
  template <class T>
  T Info(CURLINFO what) const {
    T value{};
    curl_easy_getinfo(Handle(), what, &value);
    return value;
  }

  void Request(const std::string& address) {
    // A handle has to leave the multi handle before it can be added again for the next address of
    // a redirect. On the first call there is nothing to remove.
    curl_multi_remove_handle(_multi, Handle());
    _url.reset(curl_url());
    // A space is accepted and encoded: "/a b" is requested as "/a%20b".
    const CURLUcode parsed =
        curl_url_set(_url.get(), CURLUPART_URL, address.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE);
    if (parsed != CURLUE_OK) return _transfer->Finish(std::string("Malformed URL: ") + curl_url_strerror(parsed));
    curl_easy_setopt(Handle(), CURLOPT_CURLU, _url.get());
    if (const CURLMcode added = curl_multi_add_handle(_multi, Handle())) _transfer->Finish(curl_multi_strerror(added));
  }

  /// By hand, because libcurl's own rule could not forbid the way back down after http has led up to https.
  void FollowRedirect(const std::string& target) {
    // The tenth redirect is still followed; the eleventh ends the transfer.
    if (++_redirects > kMaxRedirects) return _transfer->Finish("Too many redirects");
    // The limit stays on the handle for all later hops, so a target in plain http then fails
    // inside libcurl and ends the transfer with its error.
    if (curl_strequal(Info<char*>(CURLINFO_SCHEME), "https"))
      curl_easy_setopt(Handle(), CURLOPT_PROTOCOLS_STR, "https");
    Request(target);
  }

  void BeginOnce() {
    if (std::exchange(_hasBegun, true)) return;
    // libcurl gives -1 for an unknown length, which becomes the 0 that Transfer uses for it.
    const auto length = std::max<curl_off_t>(Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), 0);
    _transfer->Begin(Info<long>(CURLINFO_RESPONSE_CODE), static_cast<std::uint64_t>(length));
  }

  // A 3xx status without a Location header is no redirect here: its body is delivered like that of
  // any other final response.
  bool IsRedirect() const {
    curl_header* location = nullptr;
    return Info<long>(CURLINFO_RESPONSE_CODE) / 100 == 3 &&
           curl_easy_header(Handle(), "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK;
  }

  static int OnConnected(void* self, char*, char*, int, int) {
    static_cast<Exchange*>(self)->_transfer->MarkConnected();
    return CURL_PREREQFUNC_OK;
  }

  static std::size_t OnBody(char* bytes, std::size_t, std::size_t size, void* self) {
    auto& exchange = *static_cast<Exchange*>(self);
    // The body of a redirect is skipped. Beginning with it would record the 3xx status, and
    // BeginOnce would then ignore the final response.
    if (!exchange.IsRedirect()) {
      exchange.BeginOnce();
      exchange._transfer->Receive({bytes, size});
    }
    return exchange.IsOver() ? CURL_WRITEFUNC_ERROR : size;
  }

  CURLM* _multi;
  std::shared_ptr<Transfer> _transfer;
  CurlPtr<curl_slist, curl_slist_free_all> _headers;
  CurlPtr<CURLU, curl_url_cleanup> _url;
  std::array<char, CURL_ERROR_SIZE> _errorText{};
  // Declared after the headers, the URL and the error buffer, so that it is destroyed before them:
  // libcurl keeps pointers to all three.
  CurlPtr<CURL, curl_easy_cleanup> _easy{curl_easy_init()};
  int _redirects = 0;
  bool _hasBegun = false;
};

}  // namespace

Network& Network::Current() { return Immortal<Network>(); }

Network::Network() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  try {
    for (Lane& lane : _lanes) {
      lane.multi = curl_multi_init();
      if (!lane.multi) throw std::runtime_error("Cannot set up the network");
      curl_multi_setopt(lane.multi, CURLMOPT_MAXCONNECTS, 64L);
    }
    // Started only when every lane has its multi handle, so a failure to create one leaves no
    // thread running.
    for (Lane& lane : _lanes) lane.thread = std::jthread([&lane](const std::stop_token& stop) { Run(lane, stop); });
  } catch (...) {
    // The lanes that run already sleep until they are woken: they would keep their join waiting.
    Stop();
    throw;
  }
}

void Network::Start(const std::shared_ptr<Transfer>& transfer) {
  if (_isStopped) return transfer->Finish(kShutDownError);
  if (transfer->GetOrder().url.starts_with(kLocalFileScheme)) {
    // The last copy of the work ends the transfer, which it has not if a stopping pool dropped the work unbegun.
    const std::shared_ptr<Transfer> copy(transfer.get(), [transfer](Transfer*) { transfer->Finish(kShutDownError); });
    ThreadPool::Queue([copy] { CopyLocalFile(*copy); });
    return;
  }
  // With loads of 2, 1 and 1 the second lane is chosen. The loads are read without a lock, so the
  // choice is only a good guess when several threads start transfers.
  Lane& lane = *std::ranges::min_element(_lanes, {}, [](const Lane& lane) { return lane.load.load(); });
  {
    const std::lock_guard lock(lane.mutex);
    // Stop takes the list and clears the handle under this same mutex. A transfer is therefore
    // either in the list that Stop ends, or finds null here and is ended below.
    if (lane.multi) {
      ++lane.load;
      lane.arrivals.push_back(transfer);
      curl_multi_wakeup(lane.multi);
      return;
    }
  }
  transfer->Finish(kShutDownError);
}

void Network::Abort(Transfer& transfer) {
  if (transfer.IsDone()) return;
  transfer.Abort();
  // A transfer does not know its lane, so all are woken; the one that carries it finds it done and
  // drops it.
  for (Lane& lane : _lanes) Wake(lane);
}

void Network::Wake(Lane& lane) {
  const std::lock_guard lock(lane.mutex);
  if (lane.multi) curl_multi_wakeup(lane.multi);
}

void Network::Stop() {
  _isStopped = true;
  for (Lane& lane : _lanes) {
    // The stop is requested before the wake-up; a lane woken first could miss it and go back to
    // sleep. All lanes are told before the first is joined, so they wind down side by side.
    lane.thread.request_stop();
    Wake(lane);
  }
  for (Lane& lane : _lanes) {
    // The assignment joins the old thread. Its exchanges are gone by then, and they needed the
    // multi handle to remove themselves.
    lane.thread = {};
    std::vector<std::shared_ptr<Transfer>> stranded;
    CURLM* multi = nullptr;
    {
      const std::lock_guard lock(lane.mutex);
      stranded.swap(lane.arrivals);
      multi = std::exchange(lane.multi, nullptr);
    }
    curl_multi_cleanup(multi);
    for (const auto& transfer : stranded) transfer->Finish(kShutDownError);
  }
}

void Network::Run(Lane& lane, const std::stop_token& stop) {
  std::map<CURL*, std::unique_ptr<Exchange>> exchanges;
  const auto takeArrivals = [&lane] {
    const std::lock_guard lock(lane.mutex);
    return std::exchange(lane.arrivals, {});
  };

  while (!stop.stop_requested()) {
    // The list is taken in one go and the handles are set up outside the lock, so Start does not
    // wait for that.
    for (auto& transfer : takeArrivals()) {
      auto exchange = std::make_unique<Exchange>(lane.multi, std::move(transfer));
      exchanges[exchange->Handle()] = std::move(exchange);
    }
    int count = 0;
    curl_multi_perform(lane.multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(lane.multi, &count)) {
      exchanges.at(message->easy_handle)->OnResponseEnded(message->data.result);
    }
    // Catches finished transfers, those aborted by other threads and those that failed while being
    // set up, and takes them off the load that Start compares.
    lane.load -= static_cast<int>(std::erase_if(exchanges, [](const auto& entry) { return entry.second->IsOver(); }));
    // A wake-up sent before this call is not lost: it makes the poll return at once. An arrival or
    // abort since the top of the loop thus does not wait for the 60 seconds.
    curl_multi_poll(lane.multi, nullptr, 0, 60'000, nullptr);
  }
}

}  // namespace engine
