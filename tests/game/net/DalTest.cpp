/*
 * Exercises the calls of the game's server API through the typed handlers they return. A call
 * takes store, game and language from Settings, sends a form and completes its handler with a
 * result, a server error code or an exception text. The fixture points Settings at the test
 * server, and Wait runs frames until a handler is complete. Missing settings and unreadable
 * replies must also complete the handler.
 */
#include <gtest/gtest.h>

#include "game/net/GameApi.hpp"
#include "game/net/Settings.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/NetTestScene.hpp"

namespace {

using namespace game::dal;
using Fields = std::vector<std::pair<std::string, std::string>>;

class DalTest : public testing_support::NetTestScene {
 protected:
  void SetUp() override {
    NetTestScene::SetUp();
    Settings::WebHost(dev.server.BaseUrl());
  }
  template <class T>
  void Wait(const Handler<T>& handler) {
    // A fatal failure here leaves only this helper, not the calling test, so tests still check the
    // result for themselves.
    ASSERT_TRUE(RunUntil([&] { return handler->IsComplete(); }));
  }
};

TEST_F(DalTest, RequestsCarryTheirFieldsInOrder) {
  Settings::MyLanguage(Language::Russian);
  auto news = NewsApi::GetNews(7);
  // Waiting before the next call fixes the order in which the server records the two requests.
  Wait(news);
  auto games = GameApi::GetGamesInfo({3, 5});
  Wait(games);
  const auto requests = dev.server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/api/News/Get/Alone");
  EXPECT_EQ(requests[0].fields, (Fields{{"newsId", "7"}, {"game", "144"}, {"lang", "2"}}));
  EXPECT_EQ(requests[1].path, "/api/Game/Get/Info");
  // The list of games travels as one field joined with commas, and Russian as the number 2. The
  // call's own fields come first, the shared ones last.
  EXPECT_EQ(requests[1].fields, (Fields{{"games", "3,5"}, {"store", "2"}, {"game", "144"}, {"lang", "2"}}));
  // News 7 does not exist: the server's own answer, not a failure.
  ASSERT_TRUE(news->Result());
  EXPECT_EQ(news->Error(), ErrorCode::ITEM_NOT_EXIST);
  // An error code from the server arrives inside a readable reply, so Result is set and Exception
  // is not.
  EXPECT_FALSE(news->Exception());
}

TEST_F(DalTest, RepliesBecomeTypedRecords) {
  auto info = GameApi::GetGameBaseInfo();
  std::vector<std::int16_t> seen;
  // Subscribed before any frame runs; a callback added after completion would not be called.
  info->Subscribe([&](const GameInfoResponse& r) {
    for (const auto& g : r.OurGames) seen.push_back(g.Game);
  });
  Wait(info);
  ASSERT_TRUE(info->Result()) << info->Exception().value_or("");
  EXPECT_TRUE(info->Result()->NoError());
  EXPECT_EQ(seen, (std::vector<std::int16_t>{201, 202, 203, 204}));
  EXPECT_EQ(info->Result()->News.size(), 3u);
  EXPECT_EQ(info->Result()->Settings.ZindoRewardInterval, 18);
  EXPECT_EQ(info->Result()->OurGames[2].LastUpdate, game::DateTime(2026, 12, 1, 8, 15, 0));
}

TEST_F(DalTest, MissingIdentityFailsBeforeSending) {
  game::SingletonRegistry::ResetAll();  // forgets the store, game and language
  // The address is set again after the reset, so the only thing lacking is the identity.
  Settings::WebHost(dev.server.BaseUrl());
  testing_support::LogCapture log;
  auto handler = GameApi::GetGameBaseInfo();
  // No Wait is needed: the handler has already failed when the call returns. The store is the
  // first value found missing, so its message is the one reported.
  ASSERT_TRUE(handler->Exception());
  EXPECT_EQ(*handler->Exception(), "No store in DAL (Possible not yet init)");
  EXPECT_EQ(handler->Error(), ErrorCode::NOT_CORRECT_DATA);
  EXPECT_TRUE(dev.server.Requests().empty());
}

// Bad replies complete the handler with an error instead of leaving it waiting.
TEST_F(DalTest, UnreadableRepliesFailTheCall) {
  // One reply is not JSON at all, the other is JSON with a field of the wrong type; both must end
  // in the same kind of error.
  for (auto fault : {devserver::Fault::MalformedJson, devserver::Fault::WrongFieldType}) {
    SCOPED_TRACE(std::string(devserver::FaultName(fault)));
    dev.server.SetFault(fault);
    testing_support::LogCapture log;
    auto handler = GameApi::GetGameBaseInfo();
    Wait(handler);
    EXPECT_FALSE(handler->Result());
    ASSERT_TRUE(handler->Exception());
    EXPECT_NE(handler->Exception()->find("GameInfoResponse"), std::string::npos) << *handler->Exception();
    // The Russian text says that parsing the server's answer failed and names the expected type.
    EXPECT_TRUE(log.Has("Ошибка при попытке распарсить ответ сервера. Ожидался: GameInfoResponse"));
  }
}

TEST_F(DalTest, CallbacksAfterCompletionAreNotCalled) {
  auto handler = ResponseHandler<Response>::GetEmptyVistaHandler();
  bool called = false;
  // This handler is complete from the start, and a late subscriber is not told the result. Code
  // that may receive such a handler has to look at Result itself.
  handler->Subscribe([&](const Response&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(handler->Result()->NoError());
  auto bad = ResponseHandler<Response>::NotCorrectParams();
  EXPECT_EQ(bad->Error(), ErrorCode::NOT_CORRECT_PARAMS);
  EXPECT_EQ(bad->Exception().value_or(""), "not correct params");
}

}  // namespace
