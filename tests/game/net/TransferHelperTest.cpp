/*
 * Checks how a form is posted and retried by TransferHelper. Post starts the transfer and runs
 * frames until one of the two callbacks has fired, then returns the body or the error. The tests
 * count log lines and server requests to tell how many attempts were made.
 */
#include "game/net/TransferHelper.hpp"

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/NetTestScene.hpp"

namespace {

using game::dal::DataTransportTask;
using game::dal::TransferHelper;

class TransferHelperTest : public testing_support::NetTestScene {
 protected:
  struct Outcome {
    bool done = false;
    std::string body, error;
  };
  // Frames of a tenth of a second: the two-second waits pass quickly.
  Outcome Post(const std::string& address, int attempts = TransferHelper::DefaultAttempts) {
    Outcome outcome;
    TransferHelper::StartPost(
        DataTransportTask{{{"store", "2"}, {"game", "144"}}, address},
        [&](const std::string& body) {
          outcome.body = body;
          outcome.done = true;
        },
        [&](const std::string& error) {
          outcome.error = error;
          outcome.done = true;
        },
        attempts);
    // Fails the test if neither callback comes, so a transfer that never ends cannot go unnoticed.
    EXPECT_TRUE(RunUntil([&] { return outcome.done; }, 60, 0.1));
    return outcome;
  }
};

TEST_F(TransferHelperTest, ARefusedConnectionIsTriedTenTimesTwoSecondsApart) {
  // The address is built while the server is running; stopping it afterwards leaves a port that
  // refuses connections.
  const std::string address = dev.Url("api/Game/Get/BaseInfo");
  dev.server.Stop();
  testing_support::LogCapture log;
  const double start = engine::Time::UnscaledNow();
  const Outcome outcome = Post(address);
  const double spent = engine::Time::UnscaledNow() - start;
  EXPECT_FALSE(outcome.error.empty());
  EXPECT_TRUE(outcome.body.empty());
  // One line for each attempt; the closing line after the tenth is worded differently and counted
  // separately below.
  EXPECT_EQ(log.Count("[POST] Fail to async connect: " + address + ". Error:"), 10u);
  EXPECT_EQ(log.Count("Attempt: 10/10"), 1u);
  EXPECT_EQ(log.Count("[POST] Fail to async connect: " + address + ". All attempts."), 1u);
  // Nine waits of 2 s, and a frame or two per attempt for the refusal to arrive.
  EXPECT_GE(spent, 18.0);
  // Ten attempts of at most 0.35 s each on top of the waits put the limit at 21.5 s, so a tenth
  // wait, after the last attempt, would leave little room.
  EXPECT_LT(spent, 18.0 + 10 * 0.35);
}

TEST_F(TransferHelperTest, AnHttpErrorIsRetriedAndTheLastErrorReported) {
  dev.server.SetFault(devserver::Fault::Error500);
  testing_support::LogCapture log;
  // With three attempts the server sees exactly three requests: the number includes the first try.
  const Outcome outcome = Post(dev.Url("api/Game/Get/BaseInfo"), 3);
  EXPECT_EQ(dev.server.CountOf("/api/Game/Get/BaseInfo"), 3u);
  EXPECT_NE(outcome.error.find("500"), std::string::npos) << outcome.error;
  EXPECT_TRUE(log.Has("[POST] Request result: ProtocolError"));
}

TEST_F(TransferHelperTest, SucceedsOnTheFirstGoodReply) {
  testing_support::LogCapture log;
  const Outcome outcome = Post(dev.Url("api/Game/Get/BaseInfo"));
  EXPECT_TRUE(outcome.error.empty());
  EXPECT_NE(outcome.body.find("OurGames"), std::string::npos);
  // One request only: a good reply ends the series although more attempts were allowed.
  EXPECT_EQ(dev.server.CountOf("/api/Game/Get/BaseInfo"), 1u);
  EXPECT_TRUE(log.Has("[POST] Request result: Success"));
  // The form goes to the server, never into the log.
  EXPECT_FALSE(log.Has("store=2"));
}

}  // namespace
