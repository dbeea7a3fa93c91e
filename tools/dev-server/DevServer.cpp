/*
 * Runs an HTTPS server on its own thread, where one handler takes GET and POST requests on any
 * path. A request is first recorded, then answered by Routes from the fixtures, and last passed
 * through Respond, which sends the reply as it is or spoils it according to the current fault.
 * Start prepares certificates, fixtures and the port before the thread exists, so those failures
 * are reported to the caller. The stopping flag ties both ends together: Stop raises it and the
 * slow replies poll it.
 */
#include "tools/dev-server/DevServer.hpp"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/dev-server/DevCertificate.hpp"
#include "tools/dev-server/DevServerRoutes.hpp"

namespace devserver {
namespace {

constexpr std::pair<Fault, std::string_view> kFaultNames[] = {
    {Fault::None, "none"},           {Fault::Error500, "500"},          {Fault::Stall, "stall"},
    {Fault::Trickle, "trickle"},     {Fault::MalformedJson, "malformed"}, {Fault::WrongFieldType, "wrong-type"},
    {Fault::Huge, "huge"},           {Fault::BadCertificate, "bad-certificate"},
};

// 52,428,800 bytes, sent as 800 chunks of 64 KiB.
constexpr std::size_t kHugeBytes = 50u << 20;

// Every number in the reply becomes its text: a reply of the right shape with
// the wrong field types.
void NumbersToText(nlohmann::json& j) {
  // 12 becomes "12"; text, booleans and null stay as they are, and arrays and objects are walked
  // down to their leaves.
  if (j.is_number()) {
    j = j.dump();
  } else if (j.is_structured()) {
    for (auto& item : j) NumbersToText(item);
  }
}

}  // namespace

bool ParseFault(std::string_view name, Fault& out) {
  for (const auto& [fault, text] : kFaultNames) {
    if (text == name) {
      out = fault;
      return true;
    }
  }
  return false;
}

std::string_view FaultName(Fault fault) {
  for (const auto& [f, text] : kFaultNames)
    if (f == fault) return text;
  return "?";
}

struct DevServer::Impl {
  std::unique_ptr<httplib::SSLServer> server;
  std::unique_ptr<Routes> routes;
  std::atomic<bool> stopping{false};
  double stallSeconds = 30;
  mutable std::mutex mutex;
  std::vector<RecordedRequest> requests;

  // Sleeps in short slices so that Stop never waits out a stall.
  bool SleepFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (stopping) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !stopping;
  }

  void Record(const httplib::Request& req) {
    RecordedRequest r{req.method, req.path, {}};
    if (req.method == "POST") r.fields = ParseForm(req.body);
    std::lock_guard lock(mutex);
    requests.push_back(std::move(r));
  }

  void Respond(Fault fault, Reply reply, httplib::Response& res) {
    switch (fault) {
      case Fault::Error500:
        res.status = 500;
        res.set_content("{\"message\":\"internal error\"}", "application/json");
        return;
      case Fault::Stall:
        // After a full wait the normal reply goes out below; a stop during the wait returns
        // without filling in a body.
        if (!SleepFor(stallSeconds)) return;
        break;
      case Fault::MalformedJson:
        if (reply.json) reply.body = reply.body.substr(0, reply.body.size() / 2);
        break;
      case Fault::WrongFieldType:
        if (reply.json) {
          auto parsed = nlohmann::json::parse(reply.body, nullptr, false);
          NumbersToText(parsed);
          reply.body = parsed.dump();
        }
        break;
      case Fault::Huge: {
        // The provider runs after Respond has returned and is called repeatedly, so its progress
        // lives in the lambda's own `sent`. Returning false breaks the transfer off.
        res.set_chunked_content_provider("application/json", [this, sent = std::size_t{0}](
                                                                  std::size_t, httplib::DataSink& sink) mutable {
          static const std::string filler(64 * 1024, ' ');
          if (stopping) return false;
          if (sent >= kHugeBytes) {
            sink.done();
            return true;
          }
          sent += filler.size();
          return sink.write(filler.data(), filler.size());
        });
        return;
      }
      case Fault::Trickle: {
        // Shared ownership keeps the body alive for the provider, which outlives this call. One
        // byte per 0.1 s means a 200-byte reply takes about 20 seconds.
        auto body = std::make_shared<std::string>(std::move(reply.body));
        res.status = reply.status;
        res.set_chunked_content_provider(reply.contentType, [this, body, at = std::size_t{0}](
                                                                std::size_t, httplib::DataSink& sink) mutable {
          if (at >= body->size()) {
            sink.done();
            return true;
          }
          if (!SleepFor(0.1)) return false;
          return sink.write(body->data() + at++, 1);
        });
        return;
      }
      // A bad certificate has done its work in the handshake; a request that still gets here is
      // answered normally.
      case Fault::None:
      case Fault::BadCertificate:
        break;
    }
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType);
  }
};

DevServer::DevServer() : _impl(std::make_unique<Impl>()) {}
DevServer::~DevServer() { Stop(); }

bool DevServer::Start(const DevServerOptions& options, std::string& error) {
  CertificateFiles trusted, rogue;
  if (!EnsureCertificate(options.dataDir, "dev-server", trusted, error)) return false;
  if (!EnsureCertificate(options.dataDir, "untrusted", rogue, error)) return false;
  // Clients are told to trust this one even when the rogue is shown, so a client that verifies
  // refuses the handshake.
  _caFile = trusted.certificate;
  _fault = options.fault;
  // The choice is fixed here, when the TLS server is built, so a later SetFault cannot change it.
  const CertificateFiles& shown = options.fault == Fault::BadCertificate ? rogue : trusted;

  _impl->routes = std::make_unique<Routes>();
  if (!_impl->routes->Load(options.fixturesDir, error)) return false;
  _impl->stallSeconds = options.stallSeconds;
  _impl->stopping = false;
  _impl->server = std::make_unique<httplib::SSLServer>(shown.certificate.c_str(), shown.privateKey.c_str());
  if (!_impl->server->is_valid()) {
    error = "the certificate in " + options.dataDir + " cannot be used";
    return false;
  }
  auto& server = *_impl->server;
  server.set_write_timeout(60, 0);
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    _impl->Record(req);
    const std::string base = BaseUrl();
    Reply reply = _impl->routes->Answer(req.method, req.path, ParseForm(req.body), base);
    _impl->Respond(_fault.load(), std::move(reply), res);
  };
  server.Get(".*", handle);
  server.Post(".*", handle);

  // Binding here, ahead of the thread, settles _port before any handler calls BaseUrl.
  if (options.port == 0) {
    _port = server.bind_to_any_port(options.host);
  } else {
    _port = server.bind_to_port(options.host, options.port) ? options.port : -1;
  }
  if (_port <= 0) {
    error = "cannot listen on " + options.host + ":" + std::to_string(options.port);
    return false;
  }
  _thread = std::thread([this] { _impl->server->listen_after_bind(); });
  // A stop before the thread listens would be lost: return only once it does.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server.is_running() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void DevServer::Stop() {
  // Null before a first Start and after a finished Stop, so the destructor can call this again
  // without effect.
  if (!_impl->server) return;
  // Raised before the server is told to stop, so that handlers asleep in a stall wake within about
  // 20 ms and the join does not wait out their full delay.
  _impl->stopping = true;
  _impl->server->stop();
  if (_thread.joinable()) _thread.join();
  _impl->server.reset();
}

std::string DevServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(_port) + "/"; }

std::vector<RecordedRequest> DevServer::Requests() const {
  // Hands back a copy made under the lock, so request threads may go on appending.
  std::lock_guard lock(_impl->mutex);
  return _impl->requests;
}

std::size_t DevServer::CountOf(std::string_view path) const {
  std::lock_guard lock(_impl->mutex);
  std::size_t n = 0;
  for (const auto& r : _impl->requests) n += r.path == path;
  return n;
}

void DevServer::ClearRequests() {
  std::lock_guard lock(_impl->mutex);
  _impl->requests.clear();
}

}  // namespace devserver
