// What the web client costs a frame while the server misbehaves: one Pump per
// iteration with a transfer always running against the development server in
// each fault mode. The longest single pump is reported beside the mean.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "bench/BenchRunLength.hpp"
#include "engine/net/WebClient.hpp"
#include "tools/dev-server/DevServer.hpp"

namespace {

void BM_PumpDuringFault(benchmark::State& state) {
  const auto fault = static_cast<devserver::Fault>(state.range(0));
  char pattern[] = "/tmp/streetline-bench-server-XXXXXX";
  const std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
  devserver::DevServer server;
  devserver::DevServerOptions options;
  options.dataDir = dir;
  options.fixturesDir = STREETLINE_DEV_SERVER_FIXTURES;
  options.fault = fault;
  std::string error;
  if (!server.Start(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::net::WebClient::Reset();
  engine::net::WebClientOptions client;
  client.caFile = server.CaFile();
  client.lowSpeedSeconds = 2;
  engine::net::WebClient::Get().Configure(client);
  // A steady workload: a new request as soon as the last one ends.
  auto request = engine::net::Send(engine::net::WebRequest::Get(server.BaseUrl() + "Config_Pellax_GooglePlay.json"));
  double longest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::net::WebClient::Get().Pump();
    longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (request->IsDone())
      request = engine::net::Send(engine::net::WebRequest::Get(server.BaseUrl() + "Config_Pellax_GooglePlay.json"));
  }
  state.counters["longest_pump_ms"] = longest * 1000;
  state.SetLabel(std::string(devserver::FaultName(fault)));
  engine::net::WebClient::Reset();
  server.Stop();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PumpDuringFault)
    ->DenseRange(static_cast<int>(devserver::Fault::None), static_cast<int>(devserver::Fault::BadCertificate))
    ->MinTime(bench::MinTime(1.0))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
