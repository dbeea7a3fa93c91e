#pragma once
// The development server on 127.0.0.1 at a free port, with its certificates in
// a fresh folder, and the process's web client set to trust it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/WebClient.hpp"
#include "tools/dev-server/DevServer.hpp"

namespace testing_support {

class LocalDevServer {
 public:
  explicit LocalDevServer(devserver::Fault fault = devserver::Fault::None, double stallSeconds = 30) {
    char pattern[] = "/tmp/streetline-dev-server-XXXXXX";
    const char* dir = mkdtemp(pattern);
    _dataDir = dir ? dir : "";
    devserver::DevServerOptions options;
    options.dataDir = _dataDir;
    options.fixturesDir = STREETLINE_DEV_SERVER_FIXTURES;
    options.fault = fault;
    options.stallSeconds = stallSeconds;
    std::string error;
    started = server.Start(options, error);
    EXPECT_TRUE(started) << error;
  }
  ~LocalDevServer() {
    server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
  }
  LocalDevServer(const LocalDevServer&) = delete;
  LocalDevServer& operator=(const LocalDevServer&) = delete;

  // Options that trust this server, with the slow-reply limits short enough for tests.
  engine::net::WebClientOptions ClientOptions() const {
    engine::net::WebClientOptions o;
    o.caFile = server.CaFile();
    o.lowSpeedSeconds = 1;
    o.connectTimeoutMs = 2000;
    o.totalTimeoutSeconds = 10;
    return o;
  }
  std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

  devserver::DevServer server;
  bool started = false;

 private:
  std::string _dataDir;
};

}  // namespace testing_support
