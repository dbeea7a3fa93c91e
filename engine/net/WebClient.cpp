/*
 * Passes each request from the main thread to a worker that runs curl's multi interface, then back
 * again. Start wraps the request in a Transfer and queues it in `incoming`; Run takes it, drives
 * it to its end and puts it in `ended`; Pump turns the outcome into a result and calls Finish. A
 * Transfer has one owner at a time, moved under the mutex, so its own fields need no lock. If curl
 * cannot be opened, FailAll takes Run's place, so requests still complete.
 */
#include "engine/net/WebClient.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneSystem.hpp"
#include "engine/net/CurlLibrary.hpp"

namespace engine::net {
namespace {

std::unique_ptr<WebClient>& Instance() {
  static std::unique_ptr<WebClient> instance;
  return instance;
}

// Pumps the client once per frame from the scene that survives scene loads.
class WebPumpSystem : public SceneSystem {
 public:
  void LateFrame(float) override {
    // Tests before using: calling Get here would bring a client and its thread back after Reset.
    if (Instance()) Instance()->Pump();
  }
};

// Stays at one heap address while curl works on it, since the easy handle keeps pointers into it.
// Moving the unique_ptr between containers leaves those valid.
struct Transfer {
  std::shared_ptr<WebRequest> request;  // touched on the main thread only
  std::string url;
  bool post = false;
  std::string postBody;
  WebClientOptions options;
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  bool startFailed = false;
  CURLcode code = CURLE_OK;
  long status = 0;
  char error[CURL_ERROR_SIZE] = {};
};

// Curl's write callback, run on the worker with the decompressed bytes. Any return value other
// than the number offered makes curl fail the transfer; `tooLarge` tells Pump that the limit was
// the reason.
std::size_t OnBodyBytes(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Filling the limit exactly is allowed: with 100 allowed and 90 held, 10 more bytes pass and 11
  // abort.
  if (transfer.body.size() + bytes > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer.body.append(data, bytes);
  return bytes;
}

bool Readable(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

// The transfers run on a thread of their own: curl reads a fast reply as long
// as bytes keep coming, and decrypting megabytes must not cost a frame. The
// main thread only hands requests over and collects the ended ones in Pump;
// the worker opens curl itself, so neither start-up nor a frame waits for it.
struct WebClient::Impl {
  // Stored after `curl` is set, so a thread that reads a non-null value here may also use `curl`.
  std::atomic<CURLM*> multi{nullptr};  // set by the worker once curl is open
  const CurlLibrary* curl = nullptr;   // the worker's
  WebClientOptions options;
  std::size_t active = 0;  // started and not yet completed (main thread)

  std::mutex mutex;
  std::condition_variable wake;  // until curl is open, or when it cannot be
  std::vector<std::unique_ptr<Transfer>> incoming;
  std::vector<std::unique_ptr<Transfer>> ended;
  std::atomic<bool> stopping{false};
  std::thread worker;

  // The worker's own.
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;

  // The worker sleeps in multiPoll once curl is open and on `wake` inside FailAll. While curl is
  // still loading nobody waits, and nothing is lost: Run looks at `stopping` and `incoming` before
  // it first sleeps.
  void Wake() {
    if (CURLM* m = multi.load()) {
      curl->multiWakeup(m);
    } else {
      // FailAll holds this mutex from its test of `stopping` until it waits, so the notification
      // cannot slip in between.
      std::lock_guard lock(mutex);
      wake.notify_all();
    }
  }

  void Run() {
    std::string error;
    curl = CurlLibrary::Load(error);
    CURLM* m = curl ? curl->multiInit() : nullptr;
    if (!m) {
      if (curl) error = "libcurl could not start its transfers";
      log::Error("[WebClient] {0}: every request fails", error);
      FailAll(error);
      return;
    }
    multi = m;
    while (!stopping) {
      std::vector<std::unique_ptr<Transfer>> added;
      {
        // Swapping keeps the lock short; Start is not held up while handles are set up.
        std::lock_guard lock(mutex);
        added.swap(incoming);
      }
      for (auto& transfer : added) {
        CURL* easy = CreateEasy(*transfer);
        if (!easy || curl->multiAddHandle(m, easy) != CURLM_OK) {
          // One request that cannot start ends alone, and the loop goes on with the rest.
          if (easy) curl->easyCleanup(easy);
          transfer->startFailed = true;
          End(std::move(transfer));
          continue;
        }
        running.emplace(easy, std::move(transfer));
      }
      int stillRunning = 0;
      curl->multiPerform(m, &stillRunning);
      int queued = 0;
      while (CURLMsg* message = curl->multiInfoRead(m, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message is curl's memory and does not survive removing the handle, so the handle and
        // the result are copied out first.
        CURL* easy = message->easy_handle;
        auto found = running.find(easy);
        if (found == running.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        running.erase(found);
        transfer->code = message->data.result;
        // Curl does not fill the error buffer for every failure; the general text for the code
        // stands in.
        if (transfer->code != CURLE_OK && !transfer->error[0])
          std::snprintf(transfer->error, sizeof transfer->error, "%s", curl->easyStrerror(transfer->code));
        curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &transfer->status);
        curl->multiRemoveHandle(m, easy);
        // Must come before End: from then on the main thread may free the Transfer, which this
        // handle still points into.
        curl->easyCleanup(easy);
        End(std::move(transfer));
      }
      // Sleeps until a socket is ready, Wake is called or 100 ms pass. A wakeup sent before the
      // poll begins makes it return at once, so a request queued after the swap is not left
      // waiting.
      curl->multiPoll(m, nullptr, 0, 100, nullptr);
    }
    // The handles go before the Transfers they point into. The multi handle itself stays for the
    // destructor, because Wake may still be using it.
    for (auto& [easy, transfer] : running) {
      curl->multiRemoveHandle(m, easy);
      curl->easyCleanup(easy);
    }
    running.clear();
  }

  // Without curl, each request ends as a start failure naming why.
  void FailAll(const std::string& error) {
    // Keeps serving until the client stops, since Start can queue more requests at any time. The
    // wait releases the lock, and a spurious wakeup only finds an empty list.
    std::unique_lock lock(mutex);
    while (!stopping) {
      for (auto& transfer : incoming) {
        transfer->startFailed = true;
        std::snprintf(transfer->error, sizeof transfer->error, "%s", error.c_str());
        ended.push_back(std::move(transfer));
      }
      incoming.clear();
      wake.wait(lock);
    }
  }

  // Curl copies the URL and the other option strings, but not the POST body, the write target or
  // the error buffer; `transfer` must outlive the handle.
  CURL* CreateEasy(Transfer& transfer) {
    CURL* easy = curl->easyInit();
    if (!easy) return nullptr;
    const WebClientOptions& o = transfer.options;
    // The function is variadic, so no argument is converted: number options need a real long
    // (hence 1L) and the _LARGE ones a curl_off_t.
    auto set = curl->easySetopt;
    set(easy, CURLOPT_URL, transfer.url.c_str());
    set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    set(easy, CURLOPT_FOLLOWLOCATION, 0L);
    set(easy, CURLOPT_NOSIGNAL, 1L);
    // Offline, a name lookup can hang for the resolver's whole timeout; dropping a
    // transfer (at quit) must not wait for it.
    set(easy, CURLOPT_QUICK_EXIT, 1L);
    set(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    set(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!o.caFile.empty()) set(easy, CURLOPT_CAINFO, o.caFile.c_str());
    set(easy, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
    set(easy, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytesPerSecond);
    set(easy, CURLOPT_LOW_SPEED_TIME, o.lowSpeedSeconds);
    set(easy, CURLOPT_TIMEOUT, o.totalTimeoutSeconds);
    set(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxReplyBytes));
    set(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    set(easy, CURLOPT_WRITEFUNCTION, OnBodyBytes);
    set(easy, CURLOPT_WRITEDATA, &transfer);
    set(easy, CURLOPT_ERRORBUFFER, transfer.error);
    if (transfer.post) {
      set(easy, CURLOPT_POST, 1L);
      set(easy, CURLOPT_POSTFIELDS, transfer.postBody.c_str());
      set(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.postBody.size()));
    }
    return easy;
  }

  // The worker's last touch of a transfer; afterwards it belongs to Pump.
  void End(std::unique_ptr<Transfer> transfer) {
    std::lock_guard lock(mutex);
    ended.push_back(std::move(transfer));
  }
};

WebClient::WebClient() : _impl(std::make_unique<Impl>()) {
  _impl->worker = std::thread([impl = _impl.get()] { impl->Run(); });
}

// Running transfers are dropped without calling back.
WebClient::~WebClient() {
  // Set before Wake, or the worker could wake, see no stop and sleep again. The multi handle is
  // freed only after the join, when no thread can be using it; it is null if curl never opened.
  _impl->stopping = true;
  _impl->Wake();
  _impl->worker.join();
  if (CURLM* m = _impl->multi.load()) _impl->curl->multiCleanup(m);
}

WebClient& WebClient::Get() {
  auto& instance = Instance();
  // A client made after Reset starts with default options, so Configure has to be called again.
  if (!instance) instance.reset(new WebClient());
  return *instance;
}

void WebClient::Reset() { Instance().reset(); }

bool WebClient::Configure(const WebClientOptions& options) {
  // Checks only that the file opens, not that it holds certificates. An empty path skips the test.
  if (!options.caFile.empty() && !Readable(options.caFile)) {
    log::Error("[WebClient::Configure] The CA file '{0}' cannot be read; keeping the previous trust", options.caFile);
    return false;
  }
  _impl->options = options;
  return true;
}

const WebClientOptions& WebClient::Options() const { return _impl->options; }

std::size_t WebClient::ActiveCount() const { return _impl->active; }

void WebClient::Start(const std::shared_ptr<WebRequest>& request) {
  if (!request || request->IsDone()) return;
  Runtime::Get().PersistentScene().GetOrAddSystem<WebPumpSystem>();
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->url = request->Url();
  // A private copy: a later Configure affects only transfers started after it and never races with
  // the worker.
  transfer->options = _impl->options;
  transfer->maxBytes = _impl->options.maxReplyBytes;
  if (request->Method() == WebMethod::Post) {
    transfer->post = true;
    transfer->postBody = EncodeForm(request->Fields());
  }
  {
    std::lock_guard lock(_impl->mutex);
    _impl->incoming.push_back(std::move(transfer));
  }
  // Counted after queueing without harm, as only the main thread changes the count, here and in
  // Pump.
  ++_impl->active;
  _impl->Wake();
}

void WebClient::Pump() {
  if (_impl->active == 0) return;
  // Collected first: a completion callback may start new transfers.
  std::vector<std::unique_ptr<Transfer>> ended;
  {
    // The callbacks below run without the lock. Start takes the same mutex, so a callback that
    // starts a request would otherwise deadlock.
    std::lock_guard lock(_impl->mutex);
    ended.swap(_impl->ended);
  }
  for (auto& transfer : ended) {
    // Lowered before Finish, so a callback reading ActiveCount no longer counts its own request.
    --_impl->active;
    auto& request = *transfer->request;
    const CURLcode code = transfer->code;
    const long status = transfer->status;
    // The order of the tests matters. A failed start still has code CURLE_OK and would pass for a
    // success; a reply cut off by OnBodyBytes has a curl error code and would pass for a
    // connection error.
    if (transfer->startFailed) {
      request.Finish(WebResult::ConnectionError, 0,
                     transfer->error[0] ? transfer->error : "the transfer could not be started");
    } else if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      request.Finish(WebResult::DataProcessingError, status,
                     fmt::format("the reply is larger than {0} bytes", transfer->maxBytes));
    } else if (code != CURLE_OK) {
      request.Finish(WebResult::ConnectionError, status, transfer->error);
    } else {
      // Set before Finish so that callbacks can read it, also for error replies. Redirects are not
      // followed: a 302 ends as Success with status 302, a 404 as ProtocolError.
      request._body = std::move(transfer->body);
      if (status >= 400) request.Finish(WebResult::ProtocolError, status, fmt::format("HTTP/1.1 {0}", status));
      else request.Finish(WebResult::Success, status, {});
    }
  }
}

std::shared_ptr<WebRequest> Send(std::shared_ptr<WebRequest> request) {
  WebClient::Get().Start(request);
  return request;
}

}  // namespace engine::net
