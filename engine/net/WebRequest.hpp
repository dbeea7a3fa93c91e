#pragma once
// One HTTP(S) exchange: what to send and, once the web client has pumped it to
// the end, what came back. Handles are shared: the client keeps one while the
// transfer runs, callers keep theirs to read the outcome or wait in a routine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.hpp"

namespace engine::net {

enum class WebMethod { Get, Post };

// How a transfer ended. A reply with an HTTP error status is a ProtocolError,
// a reply that could not be taken in (too large) a DataProcessingError.
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
std::string_view WebResultName(WebResult result);

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;
// "a=1&b=x%20y": URL-encoded UTF-8, in the given order.
std::string EncodeForm(const FormFields& fields);

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  using Callback = std::function<void(const WebRequest&)>;

  static std::shared_ptr<WebRequest> Post(std::string url, FormFields fields);
  static std::shared_ptr<WebRequest> Get(std::string url);

  WebMethod Method() const { return _method; }
  const std::string& Url() const { return _url; }
  const FormFields& Fields() const { return _fields; }

  bool IsDone() const { return _result != WebResult::InProgress; }
  WebResult Result() const { return _result; }
  bool Succeeded() const { return _result == WebResult::Success; }
  // 0 when no reply arrived.
  long StatusCode() const { return _status; }
  // The reply's body as received (UTF-8 text or picture bytes).
  const std::string& Body() const { return _body; }
  // Empty on success; otherwise one line saying what went wrong.
  const std::string& Error() const { return _error; }

  // Runs on the main thread when the transfer ends (at once if it already has).
  void OnDone(Callback callback);
  // A routine waits for the end with `co_await request->Done();`.
  WaitUntil Done() const;

 private:
  friend class WebClient;
  WebRequest(WebMethod method, std::string url, FormFields fields)
      : _method(method), _url(std::move(url)), _fields(std::move(fields)) {}
  void Finish(WebResult result, long status, std::string error);

  WebMethod _method;
  std::string _url;
  FormFields _fields;
  WebResult _result = WebResult::InProgress;
  long _status = 0;
  std::string _body;
  std::string _error;
  std::vector<Callback> _callbacks;
};

}  // namespace engine::net
