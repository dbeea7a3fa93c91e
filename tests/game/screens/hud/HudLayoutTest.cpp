// The shipped HUD as a desktop player and a phone player see it: what is drawn,
// what a click reaches, and whether every key badge and caption fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiText.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/screens/hud/HudParameters.hpp"
#include "game/ui/WindowsController.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

// Opens the real HUD on game content and a fresh profile. Each test opens it itself, so that it
// can first choose between touch and desktop.
class HudLayoutTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
    UseFreshProfile();
  }
  void TearDown() override {
    // The environment variable and the language belong to the whole process, so both are put back
    // for the tests that follow.
    unsetenv("STREETLINE_TOUCH");
    game::LocalizationController::Language().SetValue("English");
    UiTestScene::TearDown();
  }
  engine::GameObject* OpenHud() {
    engine::Resources::Instantiate("windows/WindowsRoot", engine::Runtime::Get().ActiveScene());
    game::WindowsController::Instance()->Show(game::WindowType::Hud, game::HudParameters{});
    // The window gets some frames to settle, and then an explicit layout pass, so that the
    // rectangles and text sizes read by the tests are current.
    Frames(0.2);
    engine::UiSystem::Get().Layout();
    return game::WindowsController::Instance()->CurrentWindow()->GetGameObject();
  }
  // Gives null when nothing lies at the path, so callers that use the result at once rely on the
  // path being there.
  static engine::GameObject* At(engine::GameObject* root, const std::string& path) {
    engine::Transform* t = root->GetTransform().Find(path);
    return t ? t->GetGameObject() : nullptr;
  }
  // An active object can still be invisible through a canvas group, its own or that of any
  // ancestor, so the walk goes up to the root. Just an alpha of exactly 0 hides; a faint group
  // still counts as drawn.
  static bool Drawn(engine::GameObject* object) {
    if (!object->IsActiveInHierarchy()) return false;
    for (const engine::Transform* t = &object->GetTransform(); t; t = t->Parent())
      if (auto* group = t->GetGameObject()->GetComponent<engine::UiCanvasGroup>(); group && group->Alpha() == 0)
        return false;
    return true;
  }
  // Every key badge drawn under `layout`.
  static std::vector<engine::GameObject*> Badges(engine::GameObject* layout) {
    std::vector<engine::GameObject*> out;
    // Badges are known by the object name Key alone, so renaming them would drop them from these
    // checks.
    for (auto* rect : layout->GetComponentsInChildren<engine::RectTransform>())
      if (rect->GetGameObject()->Name() == "Key" && Drawn(rect->GetGameObject())) out.push_back(rect->GetGameObject());
    return out;
  }
};

// Paths below DesktopLayout, shared by the click test and the caption test.
const char* const kActions[] = {"RepairButton", "ResetButton", "NextCameraButton", "MapButton", "PauseButton"};

TEST_F(HudLayoutTest, DesktopShowsNoTouchPedalsAndEveryKeyFitsItsBadgeOnScreen) {
  engine::GameObject* hud = OpenHud();
  engine::GameObject* desktop = At(hud, "DesktopLayout");
  ASSERT_TRUE(desktop && desktop->IsActiveInHierarchy());
  EXPECT_FALSE(At(hud, "MobileLayout")->IsActiveInHierarchy());
  auto& ui = engine::UiSystem::Get();
  // The keys press them, so they exist, but a click goes through them to the city.
  for (const char* path : {"HorizontalAxis/LeftButton", "VerticalAxis/GasButton", "VerticalAxis/BrakeButton", "HandBrakeButton"}) {
    engine::GameObject* button = At(desktop, path);
    ASSERT_NE(button, nullptr) << path;
    EXPECT_FALSE(ui.PointerReaches(*button, ui.CentrePixel(*button->GetComponent<engine::RectTransform>()))) << path;
  }
  for (const char* path : kActions) {
    engine::GameObject* button = At(desktop, path);
    EXPECT_TRUE(ui.PointerReaches(*button, ui.CentrePixel(*button->GetComponent<engine::RectTransform>()))) << path;
  }
  const engine::UiRect screen = hud->GetComponent<engine::RectTransform>()->WorldRect();
  const auto badges = Badges(desktop);
  // Without a lower bound the loop below would pass with no badges at all.
  EXPECT_GE(badges.size(), 9u);
  for (engine::GameObject* badge : badges) {
    const engine::UiRect r = badge->GetComponent<engine::RectTransform>()->WorldRect();
    auto* text = At(badge, "Text")->GetComponent<engine::UiText>();
    // Names the button and its key in a failure, since the badges all have the same name.
    SCOPED_TRACE(badge->GetTransform().Parent()->GetGameObject()->Name() + " " + text->Text());
    // An empty text would pass the width check that follows.
    EXPECT_FALSE(text->Text().empty());
    EXPECT_LE(text->Layout().size.x, r.width);
    // With both opposite corners inside, the whole rectangle is on the screen.
    EXPECT_TRUE(screen.Contains(r.Min()) && screen.Contains(r.Max()));
  }
}

TEST_F(HudLayoutTest, ActionCaptionsFitAtOneSizeInEveryLanguage) {
  engine::GameObject* desktop = At(OpenHud(), "DesktopLayout");
  // The HUD stays open while the language changes, so this also checks that visible captions
  // follow the setting.
  for (const std::string& language : game::LocalizationController::KnownLanguages()) {
    SCOPED_TRACE(language);
    game::LocalizationController::Language().SetValue(language);
    // The labels first get a frame to take the new text; the layout pass then measures that text
    // and not the previous language's.
    Frame();
    engine::UiSystem::Get().Layout();
    std::vector<float> sizes;
    for (const char* path : kActions) {
      auto* label = At(desktop, std::string(path) + "/Label")->GetComponent<engine::UiText>();
      const engine::UiTextLayoutResult& layout = label->Layout();
      EXPECT_LE(layout.size.x, label->Rect()->WorldRect().width) << path << " " << label->Text();
      // A wrapped caption could be narrow enough for the width check, so the line count is checked
      // too.
      EXPECT_EQ(layout.lineCount, 1) << path;
      sizes.push_back(label->ResolvedFontSize());
    }
    // Each size is compared with the first one, exactly: one caption shrunk to fit in any language
    // breaks the row.
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.front()), static_cast<long>(sizes.size()));
  }
}

TEST_F(HudLayoutTest, TouchLayoutHasNoKeyBadges) {
  // Set before the HUD opens, because the choice of layout is checked right after opening.
  setenv("STREETLINE_TOUCH", "1", 1);
  engine::GameObject* hud = OpenHud();
  engine::GameObject* mobile = At(hud, "MobileLayout");
  ASSERT_TRUE(mobile && mobile->IsActiveInHierarchy());
  EXPECT_FALSE(At(hud, "DesktopLayout")->IsActiveInHierarchy());
  // The assert above has shown the layout to be active, so an empty list cannot come from a hidden
  // parent.
  EXPECT_TRUE(Badges(mobile).empty());
}

}  // namespace
