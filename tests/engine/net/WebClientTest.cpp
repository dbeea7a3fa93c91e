/*
 * Runs the shared web client against a local development server and checks results, encoding,
 * callbacks, timeouts and certificate checks. Send returns a shared request, which Pump then
 * carries to its end; the tests pump directly through PumpUntilDone, or let the runtime's frames
 * do it. Result, status, error and body are read from the request afterwards. The client is global
 * state, so the fixture resets and configures it around each of its tests, while the server
 * belongs to the fixture object.
 */
#include "engine/net/WebClient.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/support/LocalDevServer.hpp"

namespace {

using engine::net::WebClient;
using engine::net::WebRequest;
using engine::net::WebResult;
using testing_support::LocalDevServer;

// GoogleTest creates a new fixture object for each test, so recorded requests and a fault set on
// the server do not carry over to the next one.
class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WebClient::Reset();
    ASSERT_TRUE(WebClient::Get().Configure(dev.ClientOptions()));
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the client is reset while `dev`
    // still exists.
    WebClient::Reset();
    engine::Runtime::Reset();
  }

  // Pumps until the request ends or `limit` of real time has passed.
  static void PumpUntilDone(const std::shared_ptr<WebRequest>& request, double limit = 15) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    // Running out of time is not reported here; the caller finds out by checking the request's
    // result.
    while (!request->IsDone() && std::chrono::steady_clock::now() < end) {
      WebClient::Get().Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  LocalDevServer dev;
};

TEST_F(WebClientTest, GetsTheConfigurationFileOverVerifiedTls) {
  auto request = engine::net::Send(WebRequest::Get(dev.Url("Config_Pellax_GooglePlay.json")));
  PumpUntilDone(request);
  ASSERT_EQ(request->Result(), WebResult::Success) << request->Error();
  EXPECT_EQ(request->StatusCode(), 200);
  const auto json = nlohmann::json::parse(request->Body());
  // The served configuration names the server's own address as host, so a client that follows it
  // comes back to this server.
  EXPECT_EQ(json.at("AspHost1"), dev.server.BaseUrl());
}

TEST_F(WebClientTest, PostsFormFieldsEncodedAndInOrder) {
  auto request = engine::net::Send(WebRequest::Post(
      dev.Url("api/News/Get/Alone"), {{"newsId", "11"}, {"note", "a b&c=d+e"}, {"game", "144"}, {"lang", "Привет"}}));
  PumpUntilDone(request);
  ASSERT_TRUE(request->Succeeded()) << request->Error();
  const auto recorded = dev.server.Requests();
  ASSERT_EQ(recorded.size(), 1u);
  // The values hold a space, `&`, `=`, `+` and non-ASCII text, which would split or alter fields
  // if sent unescaped. A vector of pairs also makes the order count.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"newsId", "11"}, {"note", "a b&c=d+e"}, {"game", "144"}, {"lang", "Привет"}};
  EXPECT_EQ(recorded[0].fields, expected);
  EXPECT_EQ(nlohmann::json::parse(request->Body()).at("Value").at("Id"), 11);
}

// Servers that compare signatures over the body need the exact bytes: only the
// unreserved characters stay, the rest is upper-case percent-encoded UTF-8.
TEST(FormEncoding, KeepsOnlyUnreservedCharacters) {
  // A space becomes %20 rather than `+`, the two bytes of the UTF-8 letter become %C3%A9, and an
  // empty value still keeps its name and `=`.
  EXPECT_EQ(engine::net::EncodeForm({{"a-b._~Z9", "x y"}, {"k", "&=+/%"}, {"lang", "\xC3\xA9"}, {"empty", ""}}),
            "a-b._~Z9=x%20y&k=%26%3D%2B%2F%25&lang=%C3%A9&empty=");
}

TEST_F(WebClientTest, CompletesOnTheMainThreadInsidePump) {
  auto request = engine::net::Send(WebRequest::Get(dev.Url("pictures/game-night-tram.png")));
  std::thread::id calledOn;
  int calls = 0;
  request->OnDone([&](const WebRequest& r) {
    calledOn = std::this_thread::get_id();
    ++calls;
    EXPECT_TRUE(r.Succeeded());
  });
  PumpUntilDone(request);
  EXPECT_EQ(calls, 1);
  // A default-constructed thread id matches no running thread, so this also fails if the callback
  // never ran.
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  // A PNG file starts with one non-ASCII byte followed by these three letters, hence the offset of
  // 1.
  EXPECT_EQ(request->Body().substr(1, 3), "PNG");
  // A callback added afterwards runs at once, still exactly once.
  request->OnDone([&](const WebRequest&) { ++calls; });
  EXPECT_EQ(calls, 2);
}

// Frames alone move a transfer on: a routine that waits for it needs no pumping of its own.
TEST_F(WebClientTest, FramesPumpTransfersForWaitingRoutines) {
  struct Host : engine::Component {};
  auto& runtime = engine::Runtime::Get();
  runtime.SetHeadless(true);
  auto* host = runtime.ActiveScene().CreateObject("host")->AddComponent<Host>();
  bool finished = false;
  std::string body;
  // The coroutine reaches its captures through the lambda object, so the lambda is kept in a named
  // local that outlives the waiting.
  auto routine = [&]() -> engine::Routine {
    auto request = engine::net::Send(WebRequest::Get(dev.Url("Config_Pellax_GooglePlay.json")));
    auto requestDone = request->Done();
    co_await requestDone;
    body = request->Body();
    finished = true;
  };
  host->StartRoutine(routine());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!finished && std::chrono::steady_clock::now() < end) {
    // Nothing in this test calls Pump, so the routine can finish only if Frame moves the transfer
    // on. The step of 1/60 s is game time, while the deadline above is real time.
    runtime.Frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(finished);
  EXPECT_NE(body.find("AdsOptions"), std::string::npos);
}

TEST_F(WebClientTest, ServerThatIsDownIsAConnectionError) {
  // The port is read before the stop, so the request goes to an address where the server was just
  // listening.
  const int port = dev.server.Port();
  dev.server.Stop();
  auto request = engine::net::Send(WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/x"));
  PumpUntilDone(request);
  EXPECT_EQ(request->Result(), WebResult::ConnectionError);
  EXPECT_FALSE(request->Error().empty());
  EXPECT_EQ(WebClient::Get().ActiveCount(), 0u);
}

// Each fault ends the transfer with the result a caller can act on.
TEST_F(WebClientTest, FaultsEndWithTheirResult) {
  struct Case {
    devserver::Fault fault;
    WebResult result;
    long status;
  };
  // The status reports what arrived before the failure: 0 when the server stays silent, 200 when
  // the reply began well but its body came too slowly or grew too large.
  const Case cases[] = {
      {devserver::Fault::Error500, WebResult::ProtocolError, 500},
      {devserver::Fault::Stall, WebResult::ConnectionError, 0},
      {devserver::Fault::Trickle, WebResult::ConnectionError, 200},
      {devserver::Fault::Huge, WebResult::DataProcessingError, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(devserver::FaultName(c.fault)));
    dev.server.SetFault(c.fault);
    auto request = engine::net::Send(WebRequest::Post(dev.Url("api/Game/Get/BaseInfo"), {{"store", "2"}, {"game", "144"}}));
    PumpUntilDone(request);
    EXPECT_EQ(request->Result(), c.result) << request->Error();
    EXPECT_EQ(request->StatusCode(), c.status);
    EXPECT_FALSE(request->Error().empty());
    // A 500 is a complete reply and may carry a body. The other faults cut the transfer off, and
    // no partial data may be left for a caller to take as whole.
    if (c.result != WebResult::ProtocolError) {
      EXPECT_TRUE(request->Body().empty());
    }
  }
}

// A silent server never holds a frame: every pump returns while the reply is still awaited.
TEST_F(WebClientTest, PumpNeverWaitsForAStalledServer) {
  dev.server.SetFault(devserver::Fault::Stall);
  auto request = engine::net::Send(WebRequest::Get(dev.Url("Config_Pellax_GooglePlay.json")));
  int pumps = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < end) {
    WebClient::Get().Pump();
    ++pumps;
    ASSERT_FALSE(request->IsDone()) << "after " << pumps << " pumps";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // With 5 ms sleeps, 500 ms leaves room for up to about 100 pumps. Requiring more than 10
  // tolerates a slow machine, but a Pump that blocked for the reply would fall short.
  EXPECT_GT(pumps, 10);
}

TEST_F(WebClientTest, CertificatesAreAlwaysVerified) {
  // Without the development CA the system's trust store knows nothing of it.
  WebClient::Reset();
  auto options = dev.ClientOptions();
  options.caFile.clear();
  ASSERT_TRUE(WebClient::Get().Configure(options));
  auto untrusted = engine::net::Send(WebRequest::Get(dev.Url("Config_Pellax_GooglePlay.json")));
  PumpUntilDone(untrusted);
  EXPECT_EQ(untrusted->Result(), WebResult::ConnectionError);

  // A server that shows another certificate fails even with the CA file.
  LocalDevServer rogue(devserver::Fault::BadCertificate);
  ASSERT_TRUE(WebClient::Get().Configure(rogue.ClientOptions()));
  auto bad = engine::net::Send(WebRequest::Get(rogue.Url("Config_Pellax_GooglePlay.json")));
  PumpUntilDone(bad);
  EXPECT_EQ(bad->Result(), WebResult::ConnectionError);
  EXPECT_NE(bad->Error().find("certificate"), std::string::npos) << bad->Error();
  // Verification fails during the TLS handshake, before any HTTP request is sent, so the server
  // must have recorded none.
  EXPECT_TRUE(rogue.server.Requests().empty());
}

TEST_F(WebClientTest, AnUnreadableCaFileKeepsThePreviousTrust) {
  auto options = dev.ClientOptions();
  options.caFile = "/nonexistent/ca.pem";
  EXPECT_FALSE(WebClient::Get().Configure(options));
  // The refused options must not be stored even in part: the CA file set in SetUp is still the
  // current one.
  EXPECT_EQ(WebClient::Get().Options().caFile, dev.server.CaFile());
}

TEST_F(WebClientTest, OnlyHttpAndHttpsAreFetched) {
  // This file exists on ordinary Unix-like systems, so the empty body shows that the scheme was
  // refused, not that the file was absent.
  auto request = engine::net::Send(WebRequest::Get("file:///etc/passwd"));
  PumpUntilDone(request);
  EXPECT_EQ(request->Result(), WebResult::ConnectionError);
  EXPECT_TRUE(request->Body().empty());
}

}  // namespace
