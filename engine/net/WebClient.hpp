#pragma once
// The process's HTTP(S) client. Transfers run in libcurl's multi interface on
// a thread of the client's own, so neither a silent server nor a huge, fast
// reply costs a frame anything; Pump, once per frame, only hands the ended
// transfers back. Completion callbacks run inside Pump, on the main thread.
//
// Peers are always verified (certificate chain and host name). A CA file, when
// given, replaces the system's trust store: that is how a development server's
// own certificate becomes trusted, and only when asked for.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/WebRequest.hpp"

namespace engine::net {

struct WebClientOptions {
  std::string caFile;  // empty: the system's certificates
  long connectTimeoutMs = 5000;
  // A reply slower than this many bytes per second for this long is dropped.
  long lowSpeedBytesPerSecond = 100;
  long lowSpeedSeconds = 5;
  long totalTimeoutSeconds = 30;
  std::size_t maxReplyBytes = 16u << 20;
};

class WebClient {
 public:
  static WebClient& Get();
  // Drops every running transfer without calling back (tests, shutdown).
  static void Reset();

  // False (and the options unchanged) when the CA file cannot be read.
  bool Configure(const WebClientOptions& options);
  const WebClientOptions& Options() const;

  // Starts the transfer on the client's thread.
  void Start(const std::shared_ptr<WebRequest>& request);
  // Completes the transfers that have ended since the last call; never waits.
  void Pump();
  std::size_t ActiveCount() const;

  ~WebClient();

 private:
  WebClient();
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

// Sends a request on the process's client: `Send(WebRequest::Get(url))`.
std::shared_ptr<WebRequest> Send(std::shared_ptr<WebRequest> request);

}  // namespace engine::net
