/*
 * Encodes form fields and keeps a request's outcome and callbacks. Callbacks gather in OnDone
 * until the client calls Finish, which stores the outcome and runs them in order; one added later
 * runs at once.
 */
#include "engine/net/WebRequest.hpp"

#include "engine/core/Log.hpp"

namespace engine::net {

std::string_view WebResultName(WebResult result) {
  switch (result) {
    case WebResult::InProgress: return "InProgress";
    case WebResult::Success: return "Success";
    case WebResult::ConnectionError: return "ConnectionError";
    case WebResult::ProtocolError: return "ProtocolError";
    case WebResult::DataProcessingError: return "DataProcessingError";
  }
  return "Unknown";
}

std::string EncodeForm(const FormFields& fields) {
  // Everything but the unreserved characters is percent-encoded (as curl
  // escapes, which opens only on the transfer thread).
  std::string out;
  auto append = [&out](const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
      // Unsigned, so bytes above 127 give valid table indexes: 0xC3 becomes "%C3". A space becomes
      // "%20", not "+".
      const auto byte = static_cast<unsigned char>(c);
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' || c == '_' || c == '~') {
        out += c;
      } else {
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
      }
    }
  };
  for (const auto& [name, value] : fields) {
    // Empty only before the first pair, since even an empty name adds '='.
    if (!out.empty()) out += '&';
    append(name);
    out += '=';
    append(value);
  }
  return out;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, FormFields fields) {
  // The constructor is private, so make_shared cannot reach it.
  return std::shared_ptr<WebRequest>(new WebRequest(WebMethod::Post, std::move(url), std::move(fields)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(WebMethod::Get, std::move(url), {}));
}

void WebRequest::OnDone(Callback callback) {
  if (!callback) return;
  if (IsDone()) {
    callback(*this);
    return;
  }
  _callbacks.push_back(std::move(callback));
}

WaitUntil WebRequest::Done() const {
  // The wait keeps the request alive, so a routine may drop its own handle.
  return WaitUntil{[self = shared_from_this()] { return self->IsDone(); }};
}

void WebRequest::Finish(WebResult result, long status, std::string error) {
  _result = result;
  _status = status;
  _error = std::move(error);
  // The outcome is already stored and the list moved away, so a callback that calls OnDone runs
  // the new one directly instead of growing the list under the loop.
  auto callbacks = std::move(_callbacks);
  _callbacks.clear();
  for (auto& callback : callbacks) {
    // A throwing callback must not keep the remaining ones, or Pump's other transfers, from
    // completing.
    try {
      callback(*this);
    } catch (const std::exception& e) {
      log::Error("[WebRequest::Finish] A completion callback of {0} failed: {1}", _url, e.what());
    }
  }
}

}  // namespace engine::net
