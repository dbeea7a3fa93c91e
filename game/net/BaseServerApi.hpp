#pragma once
// Builds API requests and turns replies into typed records. A call returns its
// handler at once; the handler completes on the main thread once the
// transport has answered. Missing identity settings fail the call before
// anything is sent.
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/JsonArchive.hpp"
#include "engine/core/Log.hpp"
#include "game/net/ApiNames.hpp"
#include "game/net/ResponseHandler.hpp"
#include "game/net/WebController.hpp"

namespace game::dal {

struct SimpleRequest {
  std::string ActionPath;
  engine::net::FormFields CustomValues;
  Param Params = Param::None;
};

class BaseServerApi {
 public:
  template <class TResponse>
  static Handler<TResponse> CallServerAsync(const SimpleRequest& request) {
    auto handler = std::make_shared<ResponseHandler<TResponse>>();
    DataTransportTask task;
    std::string error;
    if (!BuildTask(request, task, error)) {
      handler->SetException(error);
      return handler;
    }
    WebController::RequestToServerAsync(
        task,
        [handler](const std::string& body) {
          TResponse response{};
          std::string parseError;
          if (Parse(body, typeid(TResponse), parseError, [&](const std::string& text, std::string* e) {
                return engine::json::PopulateIgnoringCase(text, response, e);
              })) {
            LogReply(engine::json::Write(response), typeid(TResponse));
            handler->SetResult(std::move(response));
          } else {
            handler->SetException(parseError);
          }
        },
        [handler](const std::string& failure) { handler->SetException(failure); });
    return handler;
  }

  // A request for `route` with "itemId" = the id.
  template <class T>
  static Handler<T> ItemOperation(std::int64_t itemId, const std::string& route, Param param) {
    return CallServerAsync<T>({route, {{ParamNamesWeb::CapItemId, std::to_string(itemId)}}, param});
  }

  template <class T>
  static Handler<T> GetEmptyVistaHandler() {
    return ResponseHandler<T>::GetEmptyVistaHandler();
  }

  // Address and fields of `request`; false with the settings' reason.
  static bool BuildTask(const SimpleRequest& request, DataTransportTask& task, std::string& error);

 private:
  using Populate = std::function<bool(const std::string&, std::string*)>;
  static bool Parse(const std::string& body, const std::type_info& type, std::string& error,
                    const Populate& populate);
  static void LogReply(const std::string& serialised, const std::type_info& type);
};

}  // namespace game::dal
