#pragma once
// The game's transport for the server client: form posts and downloads that
// run as routines on the game-wide host and retry a failed attempt after two
// seconds of real time.
#include <string>

#include "engine/core/Routine.hpp"
#include "game/net/WebController.hpp"

namespace game::dal {

// How much of each attempt reaches the log. A caller that retries on its own
// and reports its failures once per series asks for Quiet: the attempt lines
// then go to the debug level.
enum class AttemptLog { EachAttempt, Quiet };

class TransferHelper {
 public:
  static constexpr float DefaultTimeout = 2.0f;  // seconds of real time between attempts
  static constexpr int DefaultAttempts = 10;

  // The requester the server client is given at start-up: a post with every attempt.
  static void RequestToServer(const DataTransportTask& task, SuccessText success, FailText fail);
  // Runs the post (or get) on the game-wide routine host.
  static void StartPost(DataTransportTask task, SuccessText success, FailText fail, int attempts);
  static void StartGet(DataTransportTask task, SuccessText success, FailText fail, int attempts,
                       AttemptLog log = AttemptLog::EachAttempt);

  static engine::Routine RequestToServerPost(DataTransportTask task, SuccessText success, FailText fail, int attempts);
  // The parameters are not sent.
  static engine::Routine RequestToServerGet(DataTransportTask task, SuccessText success, FailText fail, int attempts,
                                            AttemptLog log = AttemptLog::EachAttempt);
};

}  // namespace game::dal
