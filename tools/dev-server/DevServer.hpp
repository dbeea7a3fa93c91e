#pragma once
// A stand-in for the game's online services, for development and tests: the
// remote configuration file and the API routes, answered from fixture files,
// over HTTPS with a certificate it makes for itself at first run. Fault modes
// make it misbehave the ways a real server can.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace devserver {

enum class Fault {
  None,
  Error500,        // every reply is an HTTP 500
  Stall,           // replies wait `stallSeconds` before the first byte
  Trickle,         // replies come one byte every 100 ms
  MalformedJson,   // JSON replies are cut in half
  WrongFieldType,  // every number in a JSON reply becomes a string
  Huge,            // every reply is 50 MB of filler
  BadCertificate,  // the server shows a certificate nobody trusts
};
bool ParseFault(std::string_view name, Fault& out);
std::string_view FaultName(Fault fault);

struct DevServerOptions {
  std::string dataDir;      // certificates are made and kept here
  std::string fixturesDir;  // config.json, base-info.json, games.json, news.json, pictures/
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
  Fault fault = Fault::None;
  double stallSeconds = 30;
};

// What a client sent, for tests: the form fields in the order they came.
struct RecordedRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> fields;
};

class DevServer {
 public:
  DevServer();
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Listens on a thread of its own; false with the reason in `error`.
  bool Start(const DevServerOptions& options, std::string& error);
  void Stop();

  int Port() const { return _port; }
  // "https://127.0.0.1:PORT/": what the configuration's API addresses point at.
  std::string BaseUrl() const;
  // The certificate a client must trust to talk to this server.
  std::string CaFile() const { return _caFile; }

  // Fault modes other than BadCertificate can change while it runs.
  void SetFault(Fault fault) { _fault = fault; }
  Fault CurrentFault() const { return _fault; }

  std::vector<RecordedRequest> Requests() const;
  std::size_t CountOf(std::string_view path) const;
  void ClearRequests();

  struct Impl;

 private:
  std::unique_ptr<Impl> _impl;
  std::thread _thread;
  std::atomic<Fault> _fault{Fault::None};
  std::string _caFile;
  int _port = 0;
};

}  // namespace devserver
