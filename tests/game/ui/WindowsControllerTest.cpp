/*
 * Drives a WindowsController through Show and Back in a UI test scene and checks which windows are
 * active, what the history holds and which events come out. The fixture writes its own templates
 * and settings into temporary content, so whether a type is a popup or single is decided by the
 * JSON there. Opened and closed events go into one shared list, which the tests compare as a whole
 * or clear before the step they care about.
 */
#include "game/ui/WindowsController.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/ModalWindow.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

using game::WindowType;

class WindowsControllerTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseTempContent();
    Write("templates/t/Plain.json",
          R"({"name": "Plain", "components": [{"type": "RectTransform", "_stretch": [0,0,0,0]}, {"type": "Canvas"}, {"type": "WindowSimple"}]})");
    Write("templates/t/Modal.json", R"({"name": "Modal", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
      {"type": "ModalWindow", "_positiveButton": "Yes"}],
      "children": [{"name": "Yes", "components": [{"type": "RectTransform"}, {"type": "UiImage"}, {"type": "UiButton"}]}]})");
    // The flags left out matter as much as those given: a type without IsPopup acts as a full
    // window, and one without IsSingle is not opened twice in a row. Reward alone may have several
    // instances.
    Write("settings/WindowsSettings.json", R"({"Items": [
      {"Type": "Lobby", "Template": "t/Plain"},
      {"Type": "Hud", "Template": "t/Plain"},
      {"Type": "Options", "Template": "t/Plain"},
      {"Type": "Reward", "Template": "t/Plain", "IsSingle": false},
      {"Type": "RewardInteraction", "Template": "t/Plain", "IsPopup": true},
      {"Type": "Pause", "Template": "t/Plain", "IsPopup": true},
      {"Type": "Modal", "Template": "t/Modal", "IsPopup": true}]})");
    auto& scene = engine::Runtime::Get().ActiveScene();
    engine::GameObject* root = scene.CreateObject("Windows");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    controller = root->AddComponent<game::WindowsController>();
    // Both handlers append to the same list, so the order between closed and opened events is
    // kept; two separate lists would lose it.
    opened = game::WindowsController::WindowOpened().Subscribe([this](WindowType t) { events.push_back({true, t}); });
    closed = game::WindowsController::WindowClosed().Subscribe([this](WindowType t) { events.push_back({false, t}); });
  }
  // Gives the first instance created for the type, so it fits types that have one. When none was
  // created, at() throws and the test fails there.
  game::WindowSimple* Only(WindowType type) { return controller->CreatedWindows(type).at(0).Get(); }
  bool CanvasOn(game::WindowSimple* w) { return w->GetComponent<engine::Canvas>()->Enabled(); }

  struct Raised {
    bool opened;
    WindowType type;
    // Lets EXPECT_EQ compare whole event lists, order and length included.
    bool operator==(const Raised&) const = default;
  };
  game::WindowsController* controller = nullptr;
  std::vector<Raised> events;
  engine::Subscription opened, closed;
};

TEST_F(WindowsControllerTest, FullWindowHidesTheOneBelowAndBackShowsItAgain) {
  controller->Show(WindowType::Lobby);
  controller->Show(WindowType::Options);
  game::WindowSimple* lobby = Only(WindowType::Lobby);
  // Hiding has two parts, the window's own flag and its Canvas, and Back must restore both.
  EXPECT_FALSE(lobby->IsActive);
  EXPECT_FALSE(CanvasOn(lobby));
  EXPECT_EQ(lobby->Name(), "Lobby_1");
  controller->Back();
  EXPECT_TRUE(lobby->IsActive);
  EXPECT_TRUE(CanvasOn(lobby));
  EXPECT_FALSE(Only(WindowType::Options)->IsActive);
  EXPECT_EQ(controller->CurrentWindow(), lobby);
  // A window pushed down by a full window gets no WindowClosed.
  EXPECT_EQ(events, (std::vector<Raised>{{true, WindowType::Lobby}, {true, WindowType::Options},
                                         {false, WindowType::Options}, {true, WindowType::Lobby}}));
}

// The HUD stays active under the popup, yet Back still raises WindowOpened for it. Listeners are
// thus told which window is on top again, even if it was never hidden.
TEST_F(WindowsControllerTest, PopupLeavesTheHudShownAndBackShowsTheHudAgain) {
  controller->Show(WindowType::Hud);
  controller->Show(WindowType::RewardInteraction);
  game::WindowSimple* hud = Only(WindowType::Hud);
  EXPECT_TRUE(hud->IsActive);
  EXPECT_TRUE(CanvasOn(hud));
  events.clear();
  controller->Back();
  EXPECT_FALSE(Only(WindowType::RewardInteraction)->IsActive);
  EXPECT_EQ(events, (std::vector<Raised>{{false, WindowType::RewardInteraction}, {true, WindowType::Hud}}));
}

// The second Show of a single type that is already on top is dropped whole: no event, no new
// instance, no history entry beyond Lobby and Modal, and the dialog keeps the parameters of the
// first call.
TEST_F(WindowsControllerTest, SingleCurrentWindowIsNotOpenedAgain) {
  controller->Show(WindowType::Lobby);
  game::ModalParameters first;
  first.MessageText = "first";
  controller->Show(WindowType::Modal, first);
  game::ModalParameters second;
  second.MessageText = "second";
  events.clear();
  controller->Show(WindowType::Modal, second);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(controller->CreatedWindows(WindowType::Modal).size(), 1u);
  EXPECT_EQ(controller->HistoryCount(), 2u);
  auto* modal = dynamic_cast<game::ModalWindow*>(controller->CurrentWindow());
  // A fatal check, because the next line dereferences the result of the cast.
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->Parameters.MessageText, "first");
}

TEST_F(WindowsControllerTest, NonSingleTypeGetsASecondInstanceAndHiddenOnesAreReused) {
  controller->Show(WindowType::Reward);
  controller->Show(WindowType::Reward);
  const auto& rewards = controller->CreatedWindows(WindowType::Reward);
  ASSERT_EQ(rewards.size(), 2u);
  // The number in the name counts instances of that type, starting at 1.
  EXPECT_EQ(rewards[0]->Name(), "Reward_1");
  EXPECT_EQ(rewards[1]->Name(), "Reward_2");
  EXPECT_EQ(controller->HistoryCount(), 2u);
  // The second sits last among the windows, so it draws on top.
  EXPECT_EQ(rewards[1]->GetTransform().SiblingIndex(), 1u);

  // Back leaves the Options window hidden but alive, so the next Show takes that instance and the
  // count stays at 1.
  controller->Show(WindowType::Options);
  controller->Back();
  controller->Show(WindowType::Options);
  EXPECT_EQ(controller->CreatedWindows(WindowType::Options).size(), 1u);
}

// Back with a type is a guarded close. RewardInteraction is not on top, so the first call leaves
// Pause in place; the second names the top window and uncovers the HUD.
TEST_F(WindowsControllerTest, BackOfATypeOnlyActsWhenThatTypeIsOnTop) {
  controller->Show(WindowType::Hud);
  controller->Show(WindowType::Pause);
  controller->Back(WindowType::RewardInteraction);
  EXPECT_EQ(controller->CurrentWindow()->Data.Type, WindowType::Pause);
  controller->Back(WindowType::Pause);
  EXPECT_EQ(controller->CurrentWindow()->Data.Type, WindowType::Hud);
}

TEST_F(WindowsControllerTest, WrongParameterTypeIsRefusedWithoutTouchingTheWindows) {
  testing_support::LogCapture log;
  controller->Show(WindowType::Lobby);
  events.clear();
  // Pause is built from a WindowSimple, which accepts no parameters, so passing some must log the
  // error and change neither the current window nor the history, and raise no event.
  controller->Show(WindowType::Pause, game::ModalParameters{});
  EXPECT_TRUE(log.Has("[WindowsController::Show] Window must be WindowParameterized"));
  EXPECT_EQ(controller->CurrentWindow()->Data.Type, WindowType::Lobby);
  EXPECT_TRUE(events.empty());
  // Nothing stale was left on the history: going back from a real popup lands on the lobby.
  EXPECT_EQ(controller->HistoryCount(), 1u);
  controller->Show(WindowType::Pause);
  EXPECT_EQ(controller->CreatedWindows(WindowType::Pause).size(), 1u);  // the refused instance is reused
  controller->Back();
  EXPECT_EQ(controller->CurrentWindow()->Data.Type, WindowType::Lobby);
}

// Showing Unknown leaves the controller without a current window. With a single entry on the
// history, Back keeps that window, so the screen is not left empty.
TEST_F(WindowsControllerTest, UnknownAndBackAtTheBottomAreIgnored) {
  controller->Show(WindowType::Unknown);
  EXPECT_EQ(controller->CurrentWindow(), nullptr);
  controller->Show(WindowType::Hud);
  controller->Back();
  EXPECT_EQ(controller->CurrentWindow()->Data.Type, WindowType::Hud);
  EXPECT_TRUE(Only(WindowType::Hud)->IsActive);
}

TEST_F(WindowsControllerTest, EscapeClosesTheTopWindowUnlessTheDialogCannotClose) {
  controller->Show(WindowType::Hud);
  game::ModalParameters locked;
  locked.CanClose = false;
  int positive = 0;
  locked.PositiveCallback = [&] { ++positive; };
  controller->Show(WindowType::Modal, locked);
  Frame();
  // Cancel goes in through the UI system, as a key press would, so the whole path to the
  // controller is covered and not just Back.
  engine::UiSystem::Get().Key(engine::UiKey::Cancel);
  Frame();
  EXPECT_EQ(controller->CurrentWindow()->Data.Type, WindowType::Modal);

  // Its button still runs the callback, and still does not close it.
  engine::UiSystem::Get().Select(controller->CurrentWindow()->GetGameObject()->GetComponentInChildren<engine::Selectable>());
  engine::UiSystem::Get().Key(engine::UiKey::Submit);
  Frame();
  EXPECT_EQ(positive, 1);
  EXPECT_EQ(controller->CurrentWindow()->Data.Type, WindowType::Modal);

  auto* modal = dynamic_cast<game::ModalWindow*>(controller->CurrentWindow());
  // Changes the parameters of the dialog already on screen. CanClose therefore has to be looked at
  // when Cancel arrives; a copy taken when the dialog opened would keep it locked.
  modal->Parameters.CanClose = true;
  engine::UiSystem::Get().Key(engine::UiKey::Cancel);
  Frame();
  EXPECT_EQ(controller->CurrentWindow()->Data.Type, WindowType::Hud);
}

}  // namespace
