/*
 * Checks how the options window moves values between its controls and the stored user options. The
 * switchers take their start from the options during Init and are written back when the window
 * hides, whereas the music volume is stored as soon as its slider moves. The language panel is
 * tested on its own object: a choice there changes the stored language and the text that lookups
 * return from then on.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/screens/options/LanguageOptionsPanel.hpp"
#include "game/screens/options/OptionsSwitcher.hpp"
#include "game/screens/options/OptionsWindow.hpp"
#include "game/ui/UiStyle.hpp"
#include "tests/game/screens/ScreensFixture.hpp"

namespace {

using game::UserOptions;

class OptionsWindowTest : public test_screens::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // The window finds its controls by the names given in the underscore fields. The sensitivity
    // slider's minimum is 0 so that a test can set a value below the smallest one the window
    // stores.
    engine::GameObject* root = Build(R"({"name": "Options", "components": [
      {"type": "OptionsWindow", "_sensitivitySlider": "Sensitivity", "_unitsSystemSwitcher": "Units",
       "_effectsQualitySwitcher": "Quality", "_fpsLimitationSwitcher": "Fps", "_musicVolumeSlider": "Music"}],
      "children": [
        {"name": "Sensitivity", "components": [{"type": "RectTransform"}, {"type": "UiSlider", "_minValue": 0}]},
        {"name": "Music", "components": [{"type": "RectTransform"}, {"type": "UiSlider"}]},
        {"name": "Units", "components": [{"type": "OptionsSwitcher",
          "_keys": ["ui.options.units.metric", "ui.options.units.imperial"]}]},
        {"name": "Quality", "components": [{"type": "OptionsSwitcher", "_keys": ["ui.options.quality.low",
          "ui.options.quality.medium", "ui.options.quality.high", "ui.options.quality.ultra"]}]},
        {"name": "Fps", "components": [{"type": "OptionsSwitcher",
          "_keys": ["ui.options.lockFps.off", "ui.options.lockFps.on"]}]}]})");
    window = root->GetComponent<game::OptionsWindow>();
    window->Init(game::WindowData{});
    // Collects the controls by object name. Reading a map with a name that is not in the scene
    // yields a null pointer, so tests must use the names written above.
    for (engine::Transform* child : root->GetTransform().Children()) {
      const std::string& name = child->GetGameObject()->Name();
      if (auto* s = child->GetGameObject()->GetComponent<game::OptionsSwitcher>()) switchers[name] = s;
      if (auto* s = child->GetGameObject()->GetComponent<engine::UiSlider>()) sliders[name] = s;
    }
  }
  game::OptionsWindow* window = nullptr;
  std::map<std::string, game::OptionsSwitcher*> switchers;
  std::map<std::string, engine::UiSlider*> sliders;
};

TEST_F(OptionsWindowTest, ClosingStoresTheSwitchersAndAClampedSensitivity) {
  window->Show();
  // One step takes the units from index 0, metric, to index 1, imperial.
  switchers["Units"]->Step(1);
  switchers["Quality"]->SetIndex(3);
  switchers["Fps"]->Step(1);
  // The slider accepts 0.1, but closing raises it to 0.2, the value expected at the end.
  sliders["Sensitivity"]->SetValue(0.1f);
  // Nothing is stored before the window closes.
  EXPECT_EQ(UserOptions::Instance().UnitsSystem().Value(), game::UnitsSystem::Metric);
  window->Hide();
  EXPECT_EQ(UserOptions::Instance().UnitsSystem().Value(), game::UnitsSystem::Imperial);
  EXPECT_EQ(UserOptions::Instance().Quality().Value(), game::GraphicsQualityLevel::Ultra);
  EXPECT_TRUE(UserOptions::Instance().LockFps().Value());
  EXPECT_FLOAT_EQ(UserOptions::Instance().Sensitivity().Value(), 0.2f);
}

TEST_F(OptionsWindowTest, SwitchersStartAtTheStoredOptionsAndVolumesActAtOnce) {
  // Set before the second window is built: the window from SetUp has already read its options in
  // Init and would not show the change.
  UserOptions::Instance().Quality().SetValue(game::GraphicsQualityLevel::Medium);
  // Just one control is named here, so this also runs Init with the other fields left unset.
  engine::GameObject* again = Build(R"({"name": "O", "components": [{"type": "OptionsWindow",
      "_effectsQualitySwitcher": "Q"}], "children": [{"name": "Q", "components": [{"type": "OptionsSwitcher",
      "_keys": ["a", "b", "c", "d"]}]}]})");
  again->GetComponent<game::OptionsWindow>()->Init(game::WindowData{});
  // Low is index 0, so Medium must select index 1. The labels a to d play no part.
  EXPECT_EQ(again->GetTransform().Children()[0]->GetGameObject()->GetComponent<game::OptionsSwitcher>()->Index(), 1);
  // No Hide follows, so the stored value can come only from the slider's own change.
  sliders["Music"]->SetValue(0.25f);
  EXPECT_FLOAT_EQ(UserOptions::Instance().MusicVolume().Value(), 0.25f);
}

TEST_F(OptionsWindowTest, VersionNamesPlatformAdsAndQuality) {
  // Three letters follow the version. The first flag gives D or M, the second A or N, and the
  // level gives L for 0 and H for 2. A level outside the known ones, such as 7, ends in the digit
  // 0.
  EXPECT_EQ(game::OptionsWindow::VersionText("1.2#0#1", false, false, 2), "1.2#0#1_DAH");
  EXPECT_EQ(game::OptionsWindow::VersionText("1.2", true, true, 0), "1.2_MNL");
  EXPECT_EQ(game::OptionsWindow::VersionText("1.2", false, true, 7), "1.2_DN0");
}

TEST_F(OptionsWindowTest, ChoosingALanguageSetsItAndEveryTextFollows) {
  engine::GameObject* root = Build(R"({"name": "Languages", "components": [{"type": "LanguageOptionsPanel"}]})");
  auto* panel = root->GetComponent<game::LanguageOptionsPanel>();
  engine::Runtime::Get().Frame(1.0 / 60);  // Start builds the items
  // The expected count comes from the controller, so adding a language does not break the test.
  EXPECT_EQ(panel->ItemCount(), game::LocalizationController::KnownLanguages().size());
  EXPECT_EQ(panel->Selected(), "English");
  panel->Select("Russian");
  EXPECT_EQ(UserOptions::Instance().Language().Value(), "Russian");
  // Changing the language replaces the words and must not move a switcher's choice.
  EXPECT_EQ(switchers["Units"]->Index(), 0);
  EXPECT_EQ(game::LocalizationController::Get("ui.options.units.metric"), "Метрические");
  // The mark follows the choice and holds once the buttons have run their frames.
  for (int i = 0; i < 60; ++i) engine::Runtime::Get().Frame(1.0 / 60);
  // Each item is an object named after its language, so the name given to Select also finds its
  // picture.
  auto drawn = [&](const char* name) {
    return root->GetTransform().Find(name)->GetGameObject()->GetComponent<engine::UiImage>()->DrawnColor();
  };
  EXPECT_NEAR(drawn("Russian").g, game::UiStyle::Accent.g, 0.02f);
  EXPECT_NEAR(drawn("English").g, 0.184f, 0.02f);
  panel->Select("Arabic");
  // Shaped: presentation forms, not the plain letters of the table.
  const std::string arabic = game::LocalizationController::Get("ui.keys");
  // The literal holds the plain letters; text equal to it would mean that shaping had been
  // skipped.
  EXPECT_NE(arabic, "المفاتيح");
  EXPECT_FALSE(arabic.empty());
}

}  // namespace
