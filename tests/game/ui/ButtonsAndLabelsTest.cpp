#include <memory>

#include "engine/core/SceneFile.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/PreferencesDataHandler.hpp"
#include "game/data/UserOptions.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/ui/Containers.hpp"
#include "game/ui/Labels.hpp"
#include "game/ui/SelectableButton.hpp"
#include "game/data/TextAtlasNames.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

class ButtonsAndLabelsTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
    engine::Runtime::Get().SetHeadless(true);
  }
  engine::GameObject* Build(const std::string& json) {
    return engine::SceneFile::InstantiateText(json, engine::Runtime::Get().ActiveScene());
  }
  engine::UiText* Text(engine::GameObject* object) { return object->GetComponent<engine::UiText>(); }
};

TEST_F(ButtonsAndLabelsTest, DistanceFollowsTheUnitsOptionWhileEnabled) {
  engine::PreferenceStore store;
  store.OpenInMemory();
  game::UserOptions::Instance().Init(std::make_shared<game::PreferencesDataHandler>(store));
  game::UserOptions::Instance().UnitsSystem().SetValue(game::UnitsSystem::Metric);
  engine::GameObject* object = Build(R"({"name": "Distance", "components": [{"type": "RectTransform"}, {"type": "UiText"},
    {"type": "DistanceLabel"}]})");
  auto* label = object->GetComponent<game::DistanceLabel>();
  label->SetDistance(1500);
  EXPECT_EQ(Text(object)->Text(), "1500m");
  game::UserOptions::Instance().UnitsSystem().SetValue(game::UnitsSystem::Imperial);
  EXPECT_EQ(Text(object)->Text(), "1640yd");
  // Switched off, it no longer follows.
  object->SetActive(false);
  game::UserOptions::Instance().UnitsSystem().SetValue(game::UnitsSystem::Metric);
  EXPECT_EQ(Text(object)->Text(), "1640yd");
}

TEST_F(ButtonsAndLabelsTest, AdsPriceRewritesItsFreeTextWhenTheLanguageChanges) {
  game::LocalizationController::Language().SetValue("English");
  engine::GameObject* object = Build(R"({"name": "Price", "components": [{"type": "RectTransform"}, {"type": "UiText"},
    {"type": "PriceLabel"}]})");
  Frame();
  game::SerializablePrice price;
  price.PriceType = game::PriceType::Ads;
  object->GetComponent<game::PriceLabel>()->SetPrice(price);
  EXPECT_EQ(Text(object)->Text(), std::string(game::TextAtlasNames::Ads) + " Free");
  game::LocalizationController::Language().SetValue("German");
  EXPECT_EQ(Text(object)->Text(), std::string(game::TextAtlasNames::Ads) + " Gratis");
  game::LocalizationController::Language().SetValue("English");
}

// A label hidden while the language changes (never shown yet, or shown and then hidden)
// reads the new language the moment it is shown, before any frame runs.
TEST_F(ButtonsAndLabelsTest, HiddenLabelsShowTheLanguageChosenWhileTheyWereHidden) {
  game::LocalizationController::Language().SetValue("English");
  const auto label = [this](bool active) {
    return Build(std::string(R"({"name": "Repair", "active": )") + (active ? "true" : "false") +
                 R"(, "components": [{"type": "RectTransform"}, {"type": "UiText", "_text": "REPAIR"},
      {"type": "LocalizedText", "_key": "ui.hud.repair"}]})");
  };
  engine::GameObject* neverShown = label(false);
  engine::GameObject* shownThenHidden = label(true);
  Frame();
  EXPECT_EQ(Text(shownThenHidden)->Text(), "REPAIR");
  shownThenHidden->SetActive(false);
  game::LocalizationController::Language().SetValue("German");
  for (engine::GameObject* object : {neverShown, shownThenHidden}) {
    object->SetActive(true);
    EXPECT_EQ(Text(object)->Text(), "REPARATUR") << object->Name();
  }
  Frame();
  game::LocalizationController::Language().SetValue("Spanish");
  EXPECT_EQ(Text(neverShown)->Text(), "REPARAR");
  game::LocalizationController::Language().SetValue("English");
  EXPECT_EQ(Text(shownThenHidden)->Text(), "REPAIR");
}

TEST_F(ButtonsAndLabelsTest, FormattedLabelsFillTheirFormatAndShowABadOneAsWritten) {
  engine::GameObject* object = Build(R"({"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "UiText"},
    {"type": "FormattedLabel", "_format": "PAUSE [{0}]"}, {"type": "HintLabel", "_bind": "Pause"}]})");
  Frame();
  EXPECT_EQ(Text(object)->Text(), "PAUSE [Esc]");
  auto* label = object->GetComponent<game::FormattedLabel>();
  label->UpdateText(3, 5);
  EXPECT_EQ(Text(object)->Text(), "PAUSE [3]");
  testing_support::LogCapture log;
  label->SetFormat("{0} of {1}");
  label->UpdateText(3);
  EXPECT_EQ(Text(object)->Text(), "{0} of {1}");
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(ButtonsAndLabelsTest, ContainersDriveTheirWidgetAndSwitchableButtonsFlipOnClick) {
  engine::GameObject* root = Build(R"({"name": "Root", "components": [{"type": "RectTransform"}], "children": [
    {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "UiImage"}, {"type": "UiButton"},
      {"type": "UiButtonContainer"}, {"type": "SwitchableButton"}]},
    {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "UiText"}, {"type": "TextLabelContainer"}]}]})");
  engine::GameObject* buttonObject = root->GetTransform().Find("Button")->GetGameObject();
  game::ButtonContainer* button = buttonObject->GetComponent<game::ButtonContainer>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  buttonObject->GetComponent<engine::UiButton>()->Clicked.Raise();
  EXPECT_EQ(clicks, 1);
  auto* switchable = buttonObject->GetComponent<game::SwitchableButton>();
  EXPECT_TRUE(switchable->IsActive.Value());
  buttonObject->GetComponent<engine::UiButton>()->Clicked.Raise();
  EXPECT_FALSE(switchable->IsActive.Value());
  button->SetActive(false);
  EXPECT_FALSE(buttonObject->ActiveSelf());

  engine::GameObject* labelObject = root->GetTransform().Find("Label")->GetGameObject();
  labelObject->GetComponent<game::LabelContainer>()->SetText("Ready");
  EXPECT_EQ(Text(labelObject)->Text(), "Ready");
}

}  // namespace
