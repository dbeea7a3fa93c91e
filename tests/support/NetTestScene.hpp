#pragma once
// A UI test scene with a fresh profile and the development server on loopback,
// which the game is pointed at the way a player does with --server and --ca-file.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/net/WebClient.hpp"
#include "game/data/PreferencesDataHandler.hpp"
#include "game/net/ServerEndpoints.hpp"
#include "game/net/Settings.hpp"
#include "tests/support/LocalDevServer.hpp"
#include "tests/support/UiTestScene.hpp"

namespace testing_support {

class NetTestScene : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    engine::net::WebClient::Reset();
    engine::net::WebClient::Get().Configure(dev.ClientOptions());
    std::string error;
    ASSERT_TRUE(game::ServerEndpoints::SetOverride(dev.server.BaseUrl(), error)) << error;
    UseGameContent();
    UseFreshProfile();
    handler = std::make_shared<game::PreferencesDataHandler>();
    game::dal::Settings::MyStore(game::Store::GooglePlay);
    game::dal::Settings::MyGameType(144);
    game::dal::Settings::MyLanguage(game::dal::Language::English);
  }
  void TearDown() override {
    UiTestScene::TearDown();
    engine::net::WebClient::Reset();
  }

  // Frames of `step` game seconds until `done` or `realLimit` wall seconds; the
  // network gets a moment between frames.
  bool RunUntil(const std::function<bool()>& done, double realLimit = 20, double step = 1.0 / 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realLimit);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame(step);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  LocalDevServer dev;
  std::shared_ptr<game::PreferencesDataHandler> handler;
};

}  // namespace testing_support
