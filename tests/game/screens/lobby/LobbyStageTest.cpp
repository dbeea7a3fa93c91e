// The shipped lobby scene, reached headless through the real start-up: the car
// on the turntable, the camera points and turning the car by dragging.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/storage/Preferences.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/foundation/SceneLoader.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/data/UserOptions.hpp"
#include "game/screens/dialogs/AdScreen.hpp"
#include "game/screens/lobby/CameraMover.hpp"
#include "game/screens/lobby/CarPreview.hpp"
#include "game/screens/lobby/CarSelector.hpp"
#include "game/screens/lobby/ManualRotator.hpp"
#include "game/screens/lobby/OfferWindow.hpp"
#include "game/ui/OfferCarousel.hpp"
#include "game/ui/WindowsController.hpp"
#include "game/vehicle/input/InputHelper.hpp"
#include "tests/game/screens/LobbySceneFixture.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

class LobbyStageTest : public test_screens::LobbySceneFixture {
 protected:
  // Heading in degrees about the vertical axis. glm::yaw comes from an arcsine, so the result
  // stays between -90 and 90 and folds back for larger turns; a test that compares it with a
  // rotator's angle must keep the drag below a quarter turn.
  static float Yaw(const engine::GameObject& object) {
    return glm::degrees(glm::yaw(object.GetTransform().LocalRotation()));
  }
  // The size in degrees of the turn that leads from a to b, whatever its axis. Normalizing removes
  // rounding drift before the angle is taken from the quaternion. The result runs from 0 to 360,
  // so a small difference reads near 0 only when both quaternions have the same sign.
  static float Angle(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
  }
};

TEST_F(LobbyStageTest, TheCurrentCarStandsParkedOnTheModelPoint) {
  // The profile has chosen no car of its own, so the expected id is taken from the settings
  // catalog rather than written here as a number.
  const std::int32_t defaultCar = game::GameCatalogs::Instance().Settings().Items()->DefaultCarId;
  EXPECT_EQ(preview->CurrentCarId(), defaultCar);
  engine::GameObject* model = preview->Model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetTransform().Parent(), &Find("LobbyStage/Turntable/ModelPoint")->GetTransform());
  ASSERT_NE(model->GetComponent<engine::Rigidbody>(), nullptr);
  // A kinematic body is not moved by gravity or collisions, which is what lets the car stand still
  // on the turntable.
  EXPECT_TRUE(model->GetComponent<engine::Rigidbody>()->IsKinematic());
  // Lifted onto its wheels, and it stays where it was put.
  const glm::vec3 placed = model->GetTransform().Position();
  EXPECT_GT(model->GetTransform().LocalPosition().y, 0.0f);
  // A full second of frames gives a falling or sliding car time to show itself in the distance
  // check.
  Frames(1.0);
  EXPECT_NEAR(glm::distance(model->GetTransform().Position(), placed), 0.0f, 1e-4f);
}

TEST_F(LobbyStageTest, AnotherCarReplacesTheModelAndTheSameCarOnlyGetsItsLookAgain) {
  engine::GameObject* first = preview->Model();
  ASSERT_NE(first, nullptr);
  // Start-up has already spawned a model, so later checks count from this value instead of from
  // zero.
  const int spawns = preview->SpawnCount();
  auto* next = Find("Windows/Lobby_1/CarCard/Next")->GetComponent<engine::UiButton>();
  ASSERT_NE(next, nullptr);
  // OnSubmit presses the button without a pointer, so the step does not depend on where the button
  // lies on the screen.
  next->OnSubmit();
  const std::int32_t shown = Find("Windows/Lobby_1/CarCard")->GetComponent<game::CarSelector>()->SelectedId();
  EXPECT_EQ(preview->CurrentCarId(), shown);
  EXPECT_EQ(preview->Model(), nullptr);  // the old model is gone before the new one comes
  Frames(0.1);
  // The id changes at once but the model arrives during later frames, so the pointer can be null
  // in between and has to be asked for again.
  ASSERT_NE(preview->Model(), nullptr);
  EXPECT_NE(preview->Model()->Name(), "Car_1");
  EXPECT_EQ(preview->SpawnCount(), spawns + 1);

  engine::GameObject* model = preview->Model();
  const int applied = preview->ApplyCount();
  // Asking for the car already shown must keep the same object: the pointer and the spawn count
  // stay, and just the apply count rises by one.
  preview->UpdatePreview(shown);
  Frames(0.1);
  EXPECT_EQ(preview->Model(), model);
  EXPECT_EQ(preview->SpawnCount(), spawns + 1);
  EXPECT_EQ(preview->ApplyCount(), applied + 1);
}

TEST_F(LobbyStageTest, TheCameraReachesEachPointInAFifthOfASecond) {
  auto* mover = game::CameraMover::Instance();
  ASSERT_NE(mover, nullptr);
  engine::Transform& rig = Find("LobbyStage/CameraRig")->GetTransform();
  // The order matters. Each move has to begin away from its target, or the check after the first
  // frame would find the rig already there.
  for (game::CameraPointType type : {game::CameraPointType::Wheels, game::CameraPointType::Body,
                                     game::CameraPointType::Lobby}) {
    SCOPED_TRACE(engine::EnumToName(type));
    const auto* point = mover->FindPoint(type);
    ASSERT_NE(point, nullptr);
    mover->Move(type);
    Frame();
    EXPECT_GT(glm::distance(rig.LocalPosition(), point->LocalPosition), 0.01f);  // still on its way
    // Together with the frame above, the rig has had one frame more than 0.2 s, so the move must
    // be over and not merely close to its end.
    Frames(0.2);
    EXPECT_NEAR(glm::distance(rig.LocalPosition(), point->LocalPosition), 0.0f, 1e-4f);
    // The point stores Euler angles while the rig holds a quaternion, so the angles are converted
    // and the two are compared as one turn.
    EXPECT_LT(Angle(rig.LocalRotation(), engine::QuatFromEuler(point->LocalEulerAngles)), 0.05f);
  }
}

TEST_F(LobbyStageTest, DraggingTurnsTheTurntableAndACoveringWindowTurnsItBack) {
  engine::GameObject* turntable = Find("LobbyStage/Turntable");
  auto* rotator = Find("LobbyStage")->GetComponent<game::ManualRotator>();
  ASSERT_NE(rotator, nullptr);
  input.InjectMouseButton(engine::MouseButton::Left, true);
  // The pointer goes from x = 900 to 900 + 29 * 4 = 1016, and the deltas add up to 30 * 4 = 120.
  // Spreading the drag over frames lets the rotator see it as movement with the button held.
  for (int i = 0; i < 30; ++i) {
    input.InjectMouseMove({900.0f + i * 4, 500}, {4, 0});
    Frame();
  }
  input.InjectMouseButton(engine::MouseButton::Left, false);
  // The turntable may trail the rotator's own value, so it gets a second to catch up before the
  // two are compared within one degree.
  Frames(1.0);
  EXPECT_GT(rotator->CurrentRotation().y, 10.0f);
  EXPECT_NEAR(Yaw(*turntable), rotator->CurrentRotation().y, 1.0f);

  // The options cover the car: it turns back to its rest pose.
  game::WindowsController::Instance()->Show(game::WindowType::Options);
  Frames(1.0);
  // The rotator's value must be exactly zero, while the turntable below is allowed half a degree.
  EXPECT_EQ(rotator->CurrentRotation().y, 0.0f);
  // glm::quat takes w first, so (1, 0, 0, 0) is the identity, meaning no turn.
  EXPECT_LT(Angle(turntable->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)), 0.5f);
}

TEST_F(LobbyStageTest, AnOfferInTheCarouselOpensItsCarOnTheTurntableAndBackBringsTheOwnCar) {
  auto* carousel = Find("Windows/Lobby_1/Offers")->GetComponent<game::OfferCarouselView>();
  ASSERT_NE(carousel, nullptr);
  ASSERT_EQ(carousel->ItemsCount(), 2);  // the two offer cars of a fresh profile
  // Read before the click, so that the window is compared with the card that was showing when it
  // was pressed.
  const std::int32_t offered = carousel->Item(carousel->CurrentIndex())->Data().CarId;
  Click("Windows/Lobby_1/Offers");
  // The cast gives null when some other window is on top, and the assertion then stops the test
  // before the pointer is used.
  auto* offer = dynamic_cast<game::OfferWindow*>(game::WindowsController::Instance()->CurrentWindow());
  ASSERT_NE(offer, nullptr);
  ASSERT_NE(offer->SelectedCar(), nullptr);
  EXPECT_EQ(offer->SelectedCar()->Id, offered);
  Frames(0.1);
  EXPECT_EQ(preview->CurrentCarId(), offered);
  ASSERT_NE(preview->Model(), nullptr);

  Click("Windows/Offer_1/TopBar/BackButton");
  EXPECT_EQ(game::WindowsController::Instance()->CurrentWindow()->Data.Type, game::WindowType::Lobby);
  Frames(0.1);
  // The offered car was viewed and not bought, so the preview returns to the default car.
  EXPECT_EQ(preview->CurrentCarId(), game::GameCatalogs::Instance().Settings().Items()->DefaultCarId);
}

TEST_F(LobbyStageTest, EachOfferCardShowsItsOwnCarsPictureNameAndPrice) {
  auto* carousel = Find("Windows/Lobby_1/Offers")->GetComponent<game::OfferCarouselView>();
  ASSERT_NE(carousel, nullptr);
  ASSERT_EQ(carousel->ItemsCount(), 2);
  Frames(0.5);
  // Finds a direct child of the card by name. The lambda has to return a reference, so on a miss
  // it records a failure and hands back the card itself; the test is marked failed but goes on.
  auto child = [](engine::GameObject& card, const char* name) -> engine::GameObject& {
    for (std::size_t i = 0; i < card.GetTransform().ChildCount(); ++i) {
      engine::GameObject& c = *card.GetTransform().GetChild(i)->GetGameObject();
      if (c.Name() == name) return c;
    }
    ADD_FAILURE() << "no " << name << " on the card";
    return card;
  };
  std::string sprites[2], names[2];
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& card = *carousel->Item(i)->GetGameObject();
    sprites[i] = child(card, "Picture").GetComponent<engine::UiImage>()->SpriteName();
    names[i] = child(card, "Name").GetComponent<engine::UiText>()->Text();
    // The name alone proves little, so the sprite is looked up in the atlas: a name that leads to
    // no picture fails here.
    const engine::Sprite* picture = engine::UiSystem::Get().Sprites().Find(sprites[i]);
    ASSERT_NE(picture, nullptr) << sprites[i];
    EXPECT_GT(picture->size.x, 100);
    EXPECT_FALSE(names[i].empty());
    // The price: a currency icon and the car's price from the catalog.
    const std::string price = child(card, "Price").GetComponent<engine::UiText>()->Text();
    // The car is found through the id stored in the card, which ties the displayed price to that
    // card's own car.
    const auto* car = game::GameCatalogs::Instance().Car().Items().Find(carousel->Item(i)->Data().CarId);
    ASSERT_NE(car, nullptr);
    // to_string yields plain digits, so the price has to be shown without grouping: 7500 would be
    // found, 7,500 would not. The rest of the text is free.
    EXPECT_NE(price.find(std::to_string(car->PriceValue)), std::string::npos) << price;
  }
  // Both cards could pass the checks above while showing the same car; the two comparisons here
  // rule that out.
  EXPECT_NE(sprites[0], sprites[1]);
  EXPECT_NE(names[0], names[1]);
}

TEST_F(LobbyStageTest, PrivacyLabelAndAdBannerFollowALanguageChangeAndKeepWordsWhole) {
  game::AdScreen* ad = game::AdScreen::Instance();
  // The banner is put up before the language changes, since the test is about text already on
  // screen being replaced.
  ad->ShowBanner(true);
  game::WindowsController::Instance()->Show(game::WindowType::Options);
  Frames(0.2);
  engine::GameObject* privacyObject = Find("Windows/Options_1/Panel/PrivacyButton/Label");
  ASSERT_NE(privacyObject, nullptr);
  engine::Transform* bannerObject = ad->GetTransform().Find("AdBanner/Strip/Text");
  ASSERT_NE(bannerObject, nullptr);
  auto* privacy = privacyObject->GetComponent<engine::UiText>();
  auto* banner = bannerObject->GetGameObject()->GetComponent<engine::UiText>();
  // Measured on the label itself, before the longer Russian word is set, and used below as the
  // limit.
  const float width = privacyObject->GetComponent<engine::RectTransform>()->WorldRect().width;

  const std::string russianPrivacy = "Конфиденциальность", russianAd = "Катайся по городу";
  game::LocalizationController::Language().SetValue("Russian");
  Frames(0.2);
  EXPECT_EQ(privacy->Text(), russianPrivacy);
  EXPECT_NE(banner->Text().find(russianAd), std::string::npos) << banner->Text();
  // The long Russian word stays on one line, inside its button.
  EXPECT_FALSE(privacy->Layout().brokeWord);
  EXPECT_EQ(privacy->Layout().lineCount, 1);
  // Half a unit is allowed for rounding in the text layout.
  EXPECT_LE(privacy->Layout().size.x, width + 0.5f);

  game::LocalizationController::Language().SetValue("Arabic");
  Frames(0.2);
  // The expected text comes from Get and not from a literal, because Arabic strings are shaped on
  // the way out and differ from the plain letters in the table.
  EXPECT_EQ(privacy->Text(), game::LocalizationController::Get("ui.privacy"));
  EXPECT_NE(privacy->Text(), russianPrivacy);
  EXPECT_NE(banner->Text().find(game::LocalizationController::Get("ui.ad.house")), std::string::npos);
  EXPECT_EQ(banner->Text().find(russianAd), std::string::npos);
  // The language is reached through a static accessor rather than a fixture member, so English is
  // put back before the test ends.
  game::LocalizationController::Language().SetValue("English");
}

}  // namespace
