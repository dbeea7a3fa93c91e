/*
 * Checks that a share button copies its text to the device clipboard on a click, and that it hides
 * itself when the selected store has no link. Every test builds a fresh button and runs one frame
 * before looking at it, so the store must be set before that.
 */
#include "game/screens/lobby/ShareButton.hpp"

#include <gtest/gtest.h>

#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneFile.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/foundation/GameSettings.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

class ShareButtonTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
    UseFreshProfile();
  }
  engine::GameObject* Build() {
    return engine::SceneFile::InstantiateText(
        R"({"name": "Share", "components": [{"type": "RectTransform"}, {"type": "UiButton"}, {"type": "ShareButton"}]})",
        engine::Runtime::Get().ActiveScene());
  }
};

TEST_F(ShareButtonTest, AClickPutsTheTextWithTheStoreLinkOnTheClipboard) {
  // Emptied first, so that whatever is found after the click was put there by the button.
  engine::Device::SetClipboardText("");
  engine::GameObject* share = Build();
  Frame();
  ASSERT_TRUE(share->ActiveSelf());
  share->GetComponent<engine::UiButton>()->Clicked.Raise();
  const std::string copied = engine::Device::ClipboardText();
  EXPECT_NE(copied.find("Streetline"), std::string::npos) << copied;
  EXPECT_NE(copied.find("https://play.google.com/store/apps/details?id="), std::string::npos) << copied;
}

TEST_F(ShareButtonTest, ABuildWithoutAStoreLinkHidesIt) {
  game::GameSettings::Instance()->Store = game::Store::Amazon;
  // An empty share text is the sign that there is no link.
  EXPECT_EQ(game::ShareButton::ShareText(), "");
  engine::GameObject* share = Build();
  Frame();
  EXPECT_FALSE(share->ActiveSelf());
}

}  // namespace
