#pragma once
// The completion handle of one API call. It completes once, on the main
// thread: with the parsed reply (success callbacks, in subscription order) or
// with an error (failure callbacks). Callbacks added after completion are not
// called.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Routine.hpp"
#include "game/net/Responses.hpp"

namespace game::dal {

template <class T>
class IResponseHandler {
 public:
  virtual ~IResponseHandler() = default;
  virtual const std::optional<T>& Result() const = 0;
  virtual const std::optional<std::string>& Exception() const = 0;
  // The reply's code, or NOT_CORRECT_DATA while there is no reply.
  virtual ErrorCode Error() const = 0;
  // Blocks the calling thread until complete; never call it on the main thread.
  virtual IResponseHandler& SleepUntilComplete() = 0;
  // A routine that ends in the first frame the handler is complete.
  virtual engine::WaitUntil WaitUntilComplete() = 0;
  virtual IResponseHandler& Subscribe(std::function<void(const T&)> callback) = 0;
  virtual IResponseHandler& Catch(std::function<void(const std::string&)> callback) = 0;
  bool IsComplete() const { return Result() || Exception(); }
};

template <class T>
class ResponseHandler : public IResponseHandler<T>, public std::enable_shared_from_this<ResponseHandler<T>> {
 public:
  const std::optional<T>& Result() const override { return _result; }
  const std::optional<std::string>& Exception() const override { return _exception; }
  ErrorCode Error() const override { return _result ? _result->Error : ErrorCode::NOT_CORRECT_DATA; }

  IResponseHandler<T>& SleepUntilComplete() override {
    while (!this->IsComplete()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return *this;
  }
  engine::WaitUntil WaitUntilComplete() override {
    return engine::WaitUntil{[self = this->shared_from_this()] { return self->IsComplete(); }};
  }
  IResponseHandler<T>& Subscribe(std::function<void(const T&)> callback) override {
    if (!this->IsComplete() && callback) _successCallbacks.push_back(std::move(callback));
    return *this;
  }
  IResponseHandler<T>& Catch(std::function<void(const std::string&)> callback) override {
    if (!this->IsComplete() && callback) _failedCallbacks.push_back(std::move(callback));
    return *this;
  }

  void SetResult(T result) {
    if (this->IsComplete()) return;
    _result = std::move(result);
    for (auto& callback : std::exchange(_successCallbacks, {})) callback(*_result);
    _failedCallbacks.clear();
  }
  void SetException(std::string error) {
    if (this->IsComplete()) return;
    _exception = std::move(error);
    for (auto& callback : std::exchange(_failedCallbacks, {})) callback(*_exception);
    _successCallbacks.clear();
  }

  // Already complete with a new response whose Error is NOT_ERROR.
  static std::shared_ptr<ResponseHandler> GetEmptyVistaHandler() {
    auto handler = std::make_shared<ResponseHandler>();
    handler->SetResult(T{});
    return handler;
  }
  // Already complete with NOT_CORRECT_PARAMS and the error "not correct params".
  static std::shared_ptr<ResponseHandler> NotCorrectParams() {
    auto handler = std::make_shared<ResponseHandler>();
    T response{};
    response.Error = ErrorCode::NOT_CORRECT_PARAMS;
    handler->_result = std::move(response);
    handler->_exception = "not correct params";
    return handler;
  }

 private:
  std::optional<T> _result;
  std::optional<std::string> _exception;
  std::vector<std::function<void(const T&)>> _successCallbacks;
  std::vector<std::function<void(const std::string&)>> _failedCallbacks;
};

template <class T>
using Handler = std::shared_ptr<ResponseHandler<T>>;

}  // namespace game::dal
