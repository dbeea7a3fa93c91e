// The customization window over the real lobby: a repaint shows on the
// turntable at once, leaving without paying puts the stored look back, Apply
// charges the car's price once and the look outlives a restart.
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/catalogs/CarCustomizationItem.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/UserData.hpp"
#include "game/presentation/CarBodyBuilder.hpp"
#include "game/presentation/CarVisual.hpp"
#include "game/presentation/NumberPlate.hpp"
#include "game/screens/garage/ColorCustomizationPanel.hpp"
#include "game/screens/garage/CustomizationWindow.hpp"
#include "game/screens/garage/SuspensionCustomizationPanel.hpp"
#include "game/screens/garage/WheelsCustomizationPanel.hpp"
#include "game/ui/WindowsController.hpp"
#include "game/vehicle/Wheel.hpp"
#include "tests/game/screens/LobbySceneFixture.hpp"

namespace {

// The checks read back just the g channel, 0.8 here, within 1e-5.
const engine::Color Green{0.1f, 0.8f, 0.2f, 1};

// Gives each test its own profile in a temporary directory and a running lobby. The car under test
// is whichever one the preview shows, so its id and price are known after the base SetUp and not
// before.
class CustomizationWindowTest : public test_screens::LobbySceneFixture {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's profile. Tests
    // within one process get the same path again, which is why TearDown removes the directory.
    _dir = std::filesystem::temp_directory_path() / ("streetline-paint-" + std::to_string(::getpid()));
    std::filesystem::create_directories(_dir);
    // The path is inherited state, so it is set, with its directory in place, before the base
    // SetUp runs.
    _profilePath = (_dir / "profile.db").string();
    LobbySceneFixture::SetUp();
    car = preview->CurrentCarId();
    // The price is read from the catalog, so the sums below hold when it is retuned. The result of
    // Find is used unchecked: the previewed car must be in the catalog and have a customization
    // entry.
    price = game::GameCatalogs::Instance().Car().Items().Find(car)->Customization->PriceValue;
    // A round balance that the tests subtract from. It must cover the price, or Apply could not
    // succeed.
    game::UserData::Instance().SoftAmount().SetValue(1000);
  }
  void TearDown() override {
    // The directory goes last, after the base has torn down what it set up over the profile.
    LobbySceneFixture::TearDown();
    std::filesystem::remove_all(_dir);
  }
  // Goes through the menu button rather than creating the window itself. If another window is
  // current the cast gives null; the failure is recorded, but the test runs on, so callers assert
  // on the result before they use it.
  game::CustomizationWindow* Open() {
    Click("Windows/Lobby_1/Menu/PaintButton");
    auto* window = dynamic_cast<game::CustomizationWindow*>(game::WindowsController::Instance()->CurrentWindow());
    EXPECT_NE(window, nullptr);
    return window;
  }
  // Opens the tab first and then asks the window for that tab's panel. The result is null when the
  // panel is not of the requested type.
  template <class Panel>
  Panel* PanelOf(game::CustomizationWindow& window, game::CustomizationTabType tab) {
    window.OpenTab(tab);
    return dynamic_cast<Panel*>(window.Panel(tab));
  }
  // Nothing is cached here, so a call after StartGame reads the model that the preview holds then.
  // The preview must have a model with a car visual.
  engine::Color ShownPaint() const {
    auto* visual = preview->Model()->GetComponent<game::CarVisual>();
    return visual->BodyRenderer()->Materials()[game::CarBodyModel::Paint]->Tint;
  }
  // The texture on the plate slot; plates of one text share one texture.
  std::shared_ptr<engine::Texture> ShownPlate() const {
    auto* visual = preview->Model()->GetComponent<game::CarVisual>();
    return visual->BodyRenderer()->Materials()[game::CarBodyModel::Plate]->MainTexture;
  }
  // Asks the builder for the plate of a text, so tests can compare texture pointers instead of
  // pixels.
  static std::shared_ptr<engine::Texture> PlateOf(const std::string& text) {
    return game::CarBodyBuilder::PlateMaterial(text)->MainTexture;
  }
  const game::CustomizationData& Stored() const { return game::UserData::Instance().CarCustomization().Get(car); }
  std::int32_t Soft() const { return game::UserData::Instance().SoftAmount().Value(); }

  std::filesystem::path _dir;
  std::int32_t car = 0, price = 0;
};

TEST_F(CustomizationWindowTest, ARepaintShowsLiveAndLeavingWithoutPayingPutsTheStoredLookBack) {
  // A copy on purpose: a reference kept from Stored could end up compared with itself.
  const game::CustomizationData before = Stored();
  game::CustomizationWindow* window = Open();
  ASSERT_NE(window, nullptr);
  auto* color = PanelOf<game::ColorCustomizationPanel>(*window, game::CustomizationTabType::Color);
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->CurrentTab(), game::ColorTabType::Body);
  // The Body tab is current, so this colour goes to the paint slot that ShownPaint reads.
  color->ColorChanged(Green);
  EXPECT_NEAR(ShownPaint().g, 0.8f, 1e-5f);
  // The turntable has changed but the profile has not: the two stay apart until Apply.
  EXPECT_EQ(Stored(), before);

  Click("Windows/Customization_1/Panel/BackButton");
  Frame();
  // The old pointer is just compared and not followed, since the window may be gone by now.
  EXPECT_NE(game::WindowsController::Instance()->CurrentWindow(), window);
  EXPECT_NEAR(ShownPaint().g, before.BodyColor.g, 1e-5f);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(Soft(), 1000);
}

TEST_F(CustomizationWindowTest, ApplyChargesOnceAndTheLookOutlivesARestart) {
  game::CustomizationWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // Three panels change before the one Apply, so the charge below is for the whole look and not
  // for each part.
  PanelOf<game::ColorCustomizationPanel>(*window, game::CustomizationTabType::Color)->ColorChanged(Green);
  PanelOf<game::SuspensionCustomizationPanel>(*window, game::CustomizationTabType::Suspension)->ClearanceChanged(-0.05f);
  auto* wheels = PanelOf<game::WheelsCustomizationPanel>(*window, game::CustomizationTabType::Wheels);
  // Wheel 3 must be on offer, or the stored and restored ids below would prove nothing.
  ASSERT_TRUE(wheels->Items().contains(3));
  wheels->SelectItem(3);
  Click("Windows/Customization_1/Panel/Apply");
  EXPECT_EQ(Soft(), 1000 - price);
  EXPECT_NEAR(Stored().BodyColor.g, 0.8f, 1e-5f);
  EXPECT_EQ(Stored().WheelId, 3);
  EXPECT_FLOAT_EQ(Stored().Clearance, -0.05f);
  // The same look again is nothing new to pay for.
  Click("Windows/Customization_1/Panel/Apply");
  EXPECT_EQ(Soft(), 1000 - price);

  // From here on the money and the look have to come back from the profile.
  StartGame();
  EXPECT_EQ(Soft(), 1000 - price);
  EXPECT_NEAR(Stored().BodyColor.g, 0.8f, 1e-5f);
  // Gives the lobby some frames to put its model up before the preview is read.
  Frames(0.1);
  ASSERT_NE(preview->Model(), nullptr);
  EXPECT_NEAR(ShownPaint().g, 0.8f, 1e-5f);
  auto* handler = preview->Handler();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->CurrentWheelId(), 3);
}

TEST_F(CustomizationWindowTest, ThePlateShowsTheTypedNumberLiveAndTheCatalogNumberWhenCleared) {
  game::CustomizationWindow* window = Open();
  ASSERT_NE(window, nullptr);
  auto* color = PanelOf<game::ColorCustomizationPanel>(*window, game::CustomizationTabType::Color);
  ASSERT_NE(color, nullptr);
  color->NumberChanged("ZX 42");
  EXPECT_EQ(ShownPlate(), PlateOf("ZX 42"));
  color->NumberChanged("");
  EXPECT_EQ(ShownPlate(), PlateOf(game::NumberPlate::TextOfCar(car)));
  // Also shows that this car's catalog text differs from the typed one, so the check above could
  // not pass on a plate that had stayed the same.
  EXPECT_NE(ShownPlate(), PlateOf("ZX 42"));

  // Typed after the clearing, so Apply must save the latest text and not the first one.
  color->NumberChanged("RUN 7");
  Click("Windows/Customization_1/Panel/Apply");
  EXPECT_EQ(Stored().Number, "RUN 7");
  StartGame();
  Frames(0.1);
  ASSERT_NE(preview->Model(), nullptr);
  EXPECT_EQ(ShownPlate(), PlateOf("RUN 7"));
}

TEST_F(CustomizationWindowTest, WithoutTheMoneyNothingIsStoredAndTheSameWheelIsNotRefitted) {
  // One short of the price is the smallest shortfall, so this tests the exact limit.
  game::UserData::Instance().SoftAmount().SetValue(price - 1);
  const game::CustomizationData before = Stored();
  game::CustomizationWindow* window = Open();
  ASSERT_NE(window, nullptr);
  auto* wheels = PanelOf<game::WheelsCustomizationPanel>(*window, game::CustomizationTabType::Wheels);
  // The count is taken after the tab is open, so loads made while opening do not disturb the
  // differences below.
  const int loads = preview->Handler()->WheelLoads();
  // This wheel is already on the car, so picking it must not load a model.
  wheels->SelectItem(before.WheelId);
  EXPECT_EQ(preview->Handler()->WheelLoads(), loads);
  // Picks a wheel that is surely not fitted: a stored 2 gives 3, and any other stored id gives 2.
  // Exactly one load must follow.
  wheels->SelectItem(before.WheelId == 2 ? 3 : 2);
  EXPECT_EQ(preview->Handler()->WheelLoads(), loads + 1);
  // The wheel now differs from the stored one, so there is something to pay for and the missing
  // unit of money is what stops the save.
  window->Apply();
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(Soft(), price - 1);
}

TEST_F(CustomizationWindowTest, EachWheelButtonShowsItsModelsPicture) {
  game::CustomizationWindow* window = Open();
  ASSERT_NE(window, nullptr);
  auto* wheels = PanelOf<game::WheelsCustomizationPanel>(*window, game::CustomizationTabType::Wheels);
  // With a single wheel the check for distinct pictures would pass trivially.
  ASSERT_GE(wheels->Items().size(), 2u);
  // A set drops repeated names, so its size equals the number of wheels just when no two share a
  // picture.
  std::set<std::string> shown;
  for (const auto& [id, item] : wheels->Items()) {
    engine::Transform* icon = item->GetTransform().Find("Icon");
    auto* image = icon ? icon->GetGameObject()->GetComponent<engine::UiImage>() : nullptr;
    ASSERT_NE(image, nullptr) << "wheel " << id;
    // An image can name a sprite that the atlas does not hold, so the name is looked up as well.
    EXPECT_NE(engine::UiSystem::Get().Sprites().Find(image->SpriteName()), nullptr) << "wheel " << id;
    shown.insert(image->SpriteName());
  }
  EXPECT_EQ(shown.size(), wheels->Items().size());
  // The chosen model's tile stands out.
  const std::int32_t chosen = wheels->Items().rbegin()->first;
  wheels->SelectItem(chosen);
  // Red above 0.5 counts as highlighted. Comparing that with id == chosen checks both sides: the
  // chosen tile is lit and the others are not.
  for (const auto& [id, item] : wheels->Items())
    EXPECT_EQ(item->GetGameObject()->GetComponent<engine::UiImage>()->GetColor().r > 0.5f, id == chosen) << "wheel " << id;
}

}  // namespace
