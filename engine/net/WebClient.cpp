#include "engine/net/WebClient.hpp"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>
#include <unordered_map>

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
  std::shared_ptr<WebRequest> request;
  std::string postBody;
  std::string* body = nullptr;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

std::size_t OnBodyBytes(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer.body->size() + bytes > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer.body->append(data, bytes);
  return bytes;
}

bool Readable(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

struct WebClient::Impl {
  CURLM* multi = nullptr;
  WebClientOptions options;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

  void Drop(CURL* easy) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
};

WebClient::WebClient() : _impl(std::make_unique<Impl>()) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _impl->multi = curl_multi_init();
}

WebClient::~WebClient() {
  for (auto& [easy, transfer] : _impl->transfers) _impl->Drop(easy);
  _impl->transfers.clear();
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

std::size_t WebClient::ActiveCount() const { return _impl->transfers.size(); }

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
  transfer->body = &request->_body;
  transfer->maxBytes = o.maxReplyBytes;
  curl_easy_setopt(easy, CURLOPT_URL, request->Url().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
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
  if (curl_multi_add_handle(_impl->multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->Finish(WebResult::ConnectionError, 0, "the transfer could not be started");
    return;
  }
  _impl->transfers.emplace(easy, std::move(transfer));
}

void WebClient::Pump() {
  if (_impl->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(_impl->multi, &running);
  // Completed transfers are collected first: a callback may start new ones.
  std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> ended;
  std::vector<long> statuses;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(_impl->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    auto found = _impl->transfers.find(easy);
    if (found == _impl->transfers.end()) continue;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    ended.emplace_back(std::move(found->second), message->data.result);
    statuses.push_back(status);
    _impl->transfers.erase(found);
    _impl->Drop(easy);
  }
  for (std::size_t i = 0; i < ended.size(); ++i) {
    auto& [transfer, code] = ended[i];
    const long status = statuses[i];
    auto& request = *transfer->request;
    if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      request._body.clear();
      request.Finish(WebResult::DataProcessingError, status,
                     fmt::format("the reply is larger than {0} bytes", transfer->maxBytes));
    } else if (code != CURLE_OK) {
      request._body.clear();
      const std::string detail = transfer->error[0] ? transfer->error : curl_easy_strerror(code);
      request.Finish(WebResult::ConnectionError, status, detail);
    } else if (status >= 400) {
      request.Finish(WebResult::ProtocolError, status, fmt::format("HTTP/1.1 {0}", status));
    } else {
      request.Finish(WebResult::Success, status, {});
    }
  }
}

std::shared_ptr<WebRequest> Send(std::shared_ptr<WebRequest> request) {
  WebClient::Get().Start(request);
  return request;
}

}  // namespace engine::net
