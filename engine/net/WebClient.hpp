#pragma once
// The process's HTTP(S) client. Transfers run inside libcurl's multi interface
// and move on only when Pump is called, once per frame, without ever waiting
// on the network: a slow or silent server costs a frame nothing. Completion
// callbacks run inside Pump, on the main thread.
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

  // Starts the transfer; it proceeds from the next Pump on.
  void Start(const std::shared_ptr<WebRequest>& request);
  // Moves every transfer on as far as it can go without waiting, then
  // completes those that have ended.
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
