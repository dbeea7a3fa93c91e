/*
 * Sends posts and gets through one shared retry loop, the Attempts routine. The Start methods put
 * such a routine on the game-wide host and return without its outcome, while the RequestToServer
 * routines hand it to the caller to run. The outcome arrives through the callbacks: success with
 * the body of the first good reply, or fail once after the last attempt. Either callback may be
 * empty.
 */
#include "game/net/TransferHelper.hpp"

#include "engine/core/Log.hpp"
#include "engine/net/WebClient.hpp"
#include "game/foundation/EntryPoint.hpp"
#include "game/foundation/RoutineContainer.hpp"

namespace game::dal {
namespace {

using engine::net::WebRequest;
using engine::net::WebResult;

// The attempts of one post or get; `prefix` is "[POST]" or "[GET]".
engine::Routine Attempts(const char* prefix, bool post, DataTransportTask task, SuccessText success, FailText fail,
                         int attempts, AttemptLog log) {
  // Quiet moves every line of this routine to the debug level, the closing "All attempts" line
  // included.
  const bool quiet = log == AttemptLog::Quiet;
  const engine::log::Level info = quiet ? engine::log::Level::Debug : engine::log::Level::Info;
  const engine::log::Level error = quiet ? engine::log::Level::Debug : engine::log::Level::Error;
  engine::log::Write(info, fmt::format("{0} Request address: {1}", prefix, task.Address));
  // Keeps the latest error for the fail callback. It stays empty if no attempt reported one, for
  // example when attempts is 0, and the callback then gets "[POST] Unknown Error" or "[GET]
  // Unknown Error".
  std::string lastError;
  for (int i = 0; i < attempts; ++i) {
    auto request = engine::net::Send(post ? WebRequest::Post(task.Address, task.Parameters)
                                          : WebRequest::Get(task.Address));
    auto requestDone = request->Done();
    co_await requestDone;
    engine::log::Write(info, fmt::format("{0} Request result: {1}", prefix,
                                         engine::net::WebResultName(request->Result())));
    switch (request->Result()) {
      case WebResult::Success:
        if (success) success(request->Body());
        // Ends the whole routine, so neither another attempt nor the fail callback can follow a
        // success.
        co_return;
      case WebResult::ConnectionError:
      case WebResult::ProtocolError:
      case WebResult::DataProcessingError:
        lastError = request->Error();
        engine::log::Write(error, fmt::format("{0} Fail to async connect: {1}. Error: {2}. Attempt: {3}/{4}", prefix,
                                              task.Address, lastError, i + 1, attempts));
        break;
      // Uses up an attempt like an error does, but leaves lastError as it was.
      case WebResult::InProgress:
        engine::log::Write(error, fmt::format("{0} No progress yet", prefix));
        break;
    }
    // There is no wait after the last attempt: 10 attempts have 9 pauses of 2 seconds, so fail
    // comes after at least 18 seconds.
    if (i + 1 < attempts) co_await engine::WaitForSecondsRealtime{TransferHelper::DefaultTimeout};
  }
  engine::log::Write(error, fmt::format("{0} Fail to async connect: {1}. All attempts.", prefix, task.Address));
  if (fail) fail(lastError.empty() ? std::string(prefix) + " Unknown Error" : lastError);
}

}  // namespace

void TransferHelper::RequestToServer(const DataTransportTask& task, SuccessText success, FailText fail) {
  StartPost(task, std::move(success), std::move(fail), DefaultAttempts);
}

void TransferHelper::StartPost(DataTransportTask task, SuccessText success, FailText fail, int attempts) {
  // The task and callbacks are moved into the routine, which goes on after this call returns and
  // so cannot lean on the caller's objects.
  EntryPoint::Ticker().StartRoutine(RequestToServerPost(std::move(task), std::move(success), std::move(fail), attempts));
}

void TransferHelper::StartGet(DataTransportTask task, SuccessText success, FailText fail, int attempts,
                              AttemptLog log) {
  EntryPoint::Ticker().StartRoutine(
      RequestToServerGet(std::move(task), std::move(success), std::move(fail), attempts, log));
}

engine::Routine TransferHelper::RequestToServerPost(DataTransportTask task, SuccessText success, FailText fail,
                                                    int attempts) {
  return Attempts("[POST]", true, std::move(task), std::move(success), std::move(fail), attempts,
                  AttemptLog::EachAttempt);
}

engine::Routine TransferHelper::RequestToServerGet(DataTransportTask task, SuccessText success, FailText fail,
                                                   int attempts, AttemptLog log) {
  return Attempts("[GET]", false, std::move(task), std::move(success), std::move(fail), attempts, log);
}

}  // namespace game::dal
