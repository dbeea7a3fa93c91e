#include "engine/net/WebClient.hpp"

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneSystem.hpp"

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
    if (Instance()) Instance()->Pump();
  }
};

struct Transfer {
  std::shared_ptr<WebRequest> request;  // touched on the main thread only
  std::string postBody;
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  bool startFailed = false;
  CURLcode code = CURLE_OK;
  long status = 0;
  char error[CURL_ERROR_SIZE] = {};
};

std::size_t OnBodyBytes(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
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
// main thread only hands requests over and collects the ended ones in Pump.
struct WebClient::Impl {
  CURLM* multi = nullptr;
  WebClientOptions options;
  std::size_t active = 0;  // started and not yet completed (main thread)

  std::mutex mutex;
  std::vector<std::pair<CURL*, std::unique_ptr<Transfer>>> incoming;
  std::vector<std::unique_ptr<Transfer>> ended;
  std::atomic<bool> stopping{false};
  std::thread worker;

  // The worker's own.
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;

  void Run() {
    while (!stopping) {
      std::vector<std::pair<CURL*, std::unique_ptr<Transfer>>> added;
      {
        std::lock_guard lock(mutex);
        added.swap(incoming);
      }
      for (auto& [easy, transfer] : added) {
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
          curl_easy_cleanup(easy);
          transfer->startFailed = true;
          End(std::move(transfer));
          continue;
        }
        running.emplace(easy, std::move(transfer));
      }
      int stillRunning = 0;
      curl_multi_perform(multi, &stillRunning);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        auto found = running.find(easy);
        if (found == running.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        running.erase(found);
        transfer->code = message->data.result;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer->status);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        End(std::move(transfer));
      }
      curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& [easy, transfer] : running) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    running.clear();
  }

  void End(std::unique_ptr<Transfer> transfer) {
    std::lock_guard lock(mutex);
    ended.push_back(std::move(transfer));
  }
};

WebClient::WebClient() : _impl(std::make_unique<Impl>()) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _impl->multi = curl_multi_init();
  _impl->worker = std::thread([impl = _impl.get()] { impl->Run(); });
}

// Running transfers are dropped without calling back.
WebClient::~WebClient() {
  _impl->stopping = true;
  curl_multi_wakeup(_impl->multi);
  _impl->worker.join();
  for (auto& [easy, transfer] : _impl->incoming) curl_easy_cleanup(easy);
  curl_multi_cleanup(_impl->multi);
}

WebClient& WebClient::Get() {
  auto& instance = Instance();
  if (!instance) instance.reset(new WebClient());
  return *instance;
}

void WebClient::Reset() { Instance().reset(); }

bool WebClient::Configure(const WebClientOptions& options) {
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
  const auto& o = _impl->options;
  CURL* easy = curl_easy_init();
  if (!easy) {
    request->Finish(WebResult::ConnectionError, 0, "the transfer could not be created");
    return;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->maxBytes = o.maxReplyBytes;
  curl_easy_setopt(easy, CURLOPT_URL, request->Url().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Offline, a name lookup can hang for the resolver's whole timeout; dropping a
  // transfer (at quit) must not wait for it.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!o.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, o.caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, o.lowSpeedSeconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, o.totalTimeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxReplyBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBodyBytes);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  if (request->Method() == WebMethod::Post) {
    transfer->postBody = EncodeForm(request->Fields());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size()));
  }
  {
    std::lock_guard lock(_impl->mutex);
    _impl->incoming.emplace_back(easy, std::move(transfer));
  }
  ++_impl->active;
  curl_multi_wakeup(_impl->multi);
}

void WebClient::Pump() {
  if (_impl->active == 0) return;
  // Collected first: a completion callback may start new transfers.
  std::vector<std::unique_ptr<Transfer>> ended;
  {
    std::lock_guard lock(_impl->mutex);
    ended.swap(_impl->ended);
  }
  for (auto& transfer : ended) {
    --_impl->active;
    auto& request = *transfer->request;
    const CURLcode code = transfer->code;
    const long status = transfer->status;
    if (transfer->startFailed) {
      request.Finish(WebResult::ConnectionError, 0, "the transfer could not be started");
    } else if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      request.Finish(WebResult::DataProcessingError, status,
                     fmt::format("the reply is larger than {0} bytes", transfer->maxBytes));
    } else if (code != CURLE_OK) {
      const std::string detail = transfer->error[0] ? transfer->error : curl_easy_strerror(code);
      request.Finish(WebResult::ConnectionError, status, detail);
    } else {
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
