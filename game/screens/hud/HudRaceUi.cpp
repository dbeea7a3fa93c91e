/*
 * Carries the race logic's calls to the HUD views, the windows, the audio and the ads, and keeps
 * floating labels over objects in the world. Build must run first: it makes the views and
 * registers this component with the RaceScene, and until then calls meant for a view are ignored.
 * SetWorldLabel creates, fills and sizes a label, while LateUpdate decides each frame whether it
 * shows and where. OnDestroy takes the registration back.
 */
#include "game/screens/hud/HudRaceUi.hpp"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ads/AdsInterstitialSettings.hpp"
#include "game/ads/AdvertisingViewer.hpp"
#include "game/presentation/AudioController.hpp"
#include "game/race/RaceScene.hpp"
#include "game/screens/dialogs/DoubleRewardWindow.hpp"
#include "game/screens/dialogs/RaceRestartWindow.hpp"
#include "game/screens/dialogs/RewardInteractionWindow.hpp"
#include "game/screens/hud/ButtonsView.hpp"
#include "game/screens/hud/HudWindow.hpp"
#include "game/screens/hud/LabelStacking.hpp"
#include "game/screens/hud/NotificationsView.hpp"
#include "game/screens/hud/RaceView.hpp"
#include "game/ui/GlobalFader.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(HudRaceUi);

// The header only forward declares RaceView and NotificationsView, so the constructor and
// destructor are defined here, where unique_ptr sees the complete types it has to delete.
HudRaceUi::HudRaceUi() = default;
HudRaceUi::~HudRaceUi() = default;

void HudRaceUi::Build(engine::Transform* camera) {
  // Kept as a plain pointer, so the transform must live for as long as LateUpdate runs.
  _camera = camera;
  engine::Transform& root = GetTransform();
  // Floating labels first, so the panel and notices draw over them.
  engine::GameObject* labels = engine::UiFactory::CreateElement("WorldLabels", root);
  engine::UiFactory::Rect(*labels).Stretch();
  _labelsRoot = labels;
  // The window is looked up on the same object. Without it the notices still work, but have no
  // dashboard to hide during the career bar.
  HudWindow* hud = GetComponent<HudWindow>();
  _raceView = std::make_unique<RaceView>(root, *this);
  _notifications = std::make_unique<NotificationsView>(root, hud ? hud->Dashboard() : nullptr);
  // Registered last, so race logic that reaches this screen through the scene finds both views
  // made.
  RaceScene::Of(*GetGameObject()->GetScene()).SetUi(this, this);
}

void HudRaceUi::OnDestroy() {
  // Otherwise the scene would keep a pointer to a destroyed component. The race scene may be gone
  // before the HUD, hence the null check.
  if (RaceScene* scene = RaceScene::Instance()) scene->SetUi(nullptr, nullptr);
}

void HudRaceUi::Update() {
  if (_raceView) _raceView->Update(engine::Time::DeltaTime());
  if (_notifications) _notifications->Update(engine::Time::DeltaTime());
}

// Works in two passes: the loop finds the labels to show and where each wants to be, then
// StackLabels settles them together, since a tag's final place depends on the others.
void HudRaceUi::LateUpdate() {
  if (!_camera || _labels.empty()) return;
  auto* camera = _camera->GetGameObject()->GetComponent<engine::Camera>();
  const glm::vec2 screen = engine::UiSystem::Get().ScreenSize();
  engine::GameObject* root = _labelsRoot.Get();
  engine::RectTransform* rootRect = root ? root->GetComponent<engine::RectTransform>() : nullptr;
  if (!rootRect) return;
  // Tags that would cover the turn sign or each other are stacked under it, all at once.
  std::vector<LabelBox> boxes;
  std::vector<HudLabel*> shown;
  for (auto it = _labels.begin(); it != _labels.end();) {
    WorldLabel& w = it->second;
    engine::GameObject* anchor = w.anchor.Get();
    // The anchor is gone, so its label object and entry go too. The map key is just an address for
    // lookup and is never dereferenced; the Ref tells whether the object still lives. erase
    // returns the next entry, which is why the loop header does not advance.
    if (!anchor) {
      if (engine::GameObject* o = w.label.Object()) engine::Destroy(o);
      it = _labels.erase(it);
      continue;
    }
    const glm::vec3 point = anchor->GetTransform().Position() + glm::vec3(0, w.height, 0);
    // The distance is measured from the camera, not from the car, and the limit is strict, so a
    // maxDistance of 0 keeps the label hidden.
    bool visible = camera && anchor->IsActiveInHierarchy() && !w.text.empty() && screen.x > 0 &&
                   glm::distance(point, _camera->Position()) < w.maxDistance;
    engine::GameObject* object = w.label.Object();
    if (visible && object) {
      const glm::vec3 p = camera->WorldToScreenPoint(point, int(screen.x), int(screen.y));
      // A point behind the camera can still project onto the screen, so its depth must be
      // positive.
      visible = p.z > 0;
      // Screen pixels run down from the top; canvas units run up from the lower left, scaled.
      const float scale = engine::UiSystem::Get().ScaleOf(*rootRect);
      // On a screen 1080 high with scale 1.5, a projected point (960, 270) becomes (640, 540).
      const glm::vec2 world{p.x / scale, (screen.y - p.y) / scale};
      if (visible) {
        // Subtracting the rect's minimum makes the position count from the root's lower left
        // corner, the same corner that SetScreenPosition anchors to.
        boxes.push_back({rootRect->WorldToLocal(world) - rootRect->Rect().Min(),
                         engine::UiFactory::Rect(*object).SizeDelta() * 0.5f});
        // Grows in step with boxes, so index i means the same tag in both. The pointers hold
        // although the loop erases entries, because a std::map leaves its other nodes in place.
        shown.push_back(&w.label);
      }
    }
    w.label.SetVisible(visible);
    ++it;
  }
  const std::vector<glm::vec2> at = StackLabels(boxes, TurnSignArea(*rootRect), 6);
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->SetScreenPosition(at[i]);
}

engine::UiRect HudRaceUi::TurnSignArea(const engine::RectTransform& labels) const {
  // Starts inside out, so if no label is showing lo.x stays above hi.x and the result is the empty
  // rect, which StackLabels leaves out.
  glm::vec2 lo{1e9f}, hi{-1e9f};
  if (_raceView)
    for (const HudLabel* label : {&_raceView->TurnLabel(), &_raceView->TurnDistanceLabel()}) {
      engine::GameObject* object = label->Object();
      // Asks for the whole hierarchy, so a sign hidden along with a parent does not push tags away
      // either.
      if (!object || !object->IsActiveInHierarchy()) continue;
      const engine::UiRect r = engine::UiFactory::Rect(*object).WorldRect();
      lo = glm::min(lo, labels.WorldToLocal(r.Min()) - labels.Rect().Min());
      hi = glm::max(hi, labels.WorldToLocal(r.Max()) - labels.Rect().Min());
    }
  return lo.x > hi.x ? engine::UiRect{} : engine::UiRect::FromMinMax(lo, hi);
}

// Follows what LateUpdate last decided: a label just created is still hidden and reads as empty
// until it has been placed.
std::string HudRaceUi::WorldLabelText(const engine::GameObject& anchor) const {
  auto it = _labels.find(&anchor);
  return it == _labels.end() || !it->second.label.Visible() ? std::string() : it->second.text;
}

// The first text that is not empty creates the label for an anchor, later ones update it, and an
// empty text destroys it, so that is also how a caller removes one.
void HudRaceUi::SetWorldLabel(const engine::GameObject& anchor, const std::string& text, float height, float maxDistance) {
  auto it = _labels.find(&anchor);
  if (text.empty()) {
    if (it != _labels.end()) {
      if (engine::GameObject* o = it->second.label.Object()) engine::Destroy(o);
      _labels.erase(it);
    }
    return;
  }
  if (it == _labels.end()) {
    engine::GameObject* root = _labelsRoot.Get();
    if (!root) return;
    WorldLabel w;
    // The Ref takes a pointer to a non-const object, hence the cast; the anchor is only read
    // through it.
    w.anchor = const_cast<engine::GameObject*>(&anchor);
    w.label = HudLabel(root->GetTransform(), "Label_" + anchor.Name(), {0, 0}, {0, 0}, {380, 110}, 34);
    // Stays hidden until LateUpdate has given it a position; otherwise it could appear in the
    // parent's corner first.
    w.label.SetVisible(false);
    it = _labels.emplace(&anchor, std::move(w)).first;
  }
  it->second.text = text;
  it->second.height = height;
  it->second.maxDistance = maxDistance;
  it->second.label.SetText(text);
  // A plate as small as its text: a bot's place far ahead stays a small tag, not a bar over the road.
  it->second.label.FitToText({36, 16}, {64, 56});
}

void HudRaceUi::ShowReward(const CommonReward& reward) {
  if (_notifications) _notifications->ShowReward(reward);
  // The coin sound belongs to currency alone; other rewards get the notice without it.
  if (reward.ItemType == ItemType::Currency)
    if (AudioController* audio = AudioController::Instance()) audio->PlayCoinsClip();
}
void HudRaceUi::ShowCareerProgress(int current, int next, int max) {
  if (_notifications) _notifications->ShowCareerProgress(current, next, max);
}
void HudRaceUi::ShowJumpFail() {
  if (_notifications) _notifications->ShowJumpFail();
}
void HudRaceUi::ShowSpeedFail(float kph) {
  if (_notifications) _notifications->ShowSpeedFail(kph);
}
// A negative distance takes the line off the screen; NotificationsView shows it from 0 up.
void HudRaceUi::DrawJumpProgress(float metres) {
  if (_notifications) _notifications->ShowJumpProgress(metres);
}
void HudRaceUi::DrawDriftProgress(float metres) {
  if (_notifications) _notifications->ShowDriftProgress(metres);
}

void HudRaceUi::ShowRewardInteraction(const std::string& header, const std::string& rewardText, Action accept,
                                      const std::string& acceptText) {
  auto* windows = WindowsController::Instance();
  // Without a windows controller the request is dropped and the accept callback is never called.
  if (!windows) return;
  RewardInteractionParameters parameters;
  parameters.HeaderText = header;
  parameters.RewardText = rewardText;
  parameters.AcceptCallback = std::move(accept);
  parameters.AcceptText = acceptText;
  windows->Show(WindowType::RewardInteraction, std::move(parameters));
}

void HudRaceUi::BackRewardInteraction() {
  if (auto* windows = WindowsController::Instance()) windows->Back(WindowType::RewardInteraction);
}

void HudRaceUi::ShowDoubleReward(const CommonReward& reward, Action yes, Action no) {
  if (auto* windows = WindowsController::Instance())
    windows->Show(WindowType::DoubleReward, DoubleRewardParameters(reward, std::move(yes), std::move(no)));
}

void HudRaceUi::ShowFinish() {
  if (auto* windows = WindowsController::Instance()) windows->Show(WindowType::Finish);
}

void HudRaceUi::BackFinish() {
  if (auto* windows = WindowsController::Instance()) windows->Back(WindowType::Finish);
}

void HudRaceUi::ShowRaceRestart(Action restart, Action leave) {
  auto* windows = WindowsController::Instance();
  // As with the reward prompt, neither callback runs when there is no windows controller.
  if (!windows) return;
  RaceRestartParameters parameters;
  parameters.RestartCallback = std::move(restart);
  parameters.LeaveCallback = std::move(leave);
  windows->Show(WindowType::RaceRestart, std::move(parameters));
}

void HudRaceUi::ShowInterstitialRaceWin(Action complete) {
  AdvertisingViewer::Instance().ShowInterstitial(AdsCallPlace::RaceWin, complete);
}

int HudRaceUi::ShowAdsWinRace() const { return AdsInterstitialSettings::Instance()->ShowAdsWinRace; }

void HudRaceUi::Fade(float wait, Action faded, Action ended) {
  if (GlobalFader* fader = GlobalFader::Instance()) {
    fader->Fade(wait, std::move(faded), std::move(ended));
    // The callbacks have been moved into the fader, so going on to the base version would hand it
    // emptied ones and start a second fade.
    return;
  }
  RaceUi::Fade(wait, std::move(faded), std::move(ended));
}

void HudRaceUi::SetConfigurationPanelVisible(bool visible) {
  HudWindow* hud = GetComponent<HudWindow>();
  // Only the layout picked by HudWindow::Init is touched; before that there is none and the call
  // does nothing.
  if (ButtonsView* layout = hud ? hud->Layout() : nullptr)
    if (engine::GameObject* panel = layout->ConfigurationPanel.Get()) panel->SetActive(visible);
}

void HudRaceUi::RaceViewInit(const RacePanel& panel) {
  if (_raceView) _raceView->Init(panel);
}
void HudRaceUi::RaceViewHide() {
  if (_raceView) _raceView->Hide();
}
void HudRaceUi::UpdateTimer(float secondsLeft) {
  if (_raceView) _raceView->UpdateTimer(secondsLeft);
}
void HudRaceUi::UpdateCheckPoints(int passed, int total) {
  if (_raceView) _raceView->UpdateCheckPoints(passed, total);
}
void HudRaceUi::UpdateLaps(int lap, int laps) {
  if (_raceView) _raceView->UpdateLaps(lap, laps);
}
void HudRaceUi::UpdatePosition(int place, int cars) {
  if (_raceView) _raceView->UpdatePosition(place, cars);
}
void HudRaceUi::StartCountdown(Action go) {
  // The view takes over the callback; with no view it is dropped and never called.
  if (_raceView) _raceView->StartCountdown(std::move(go));
}
void HudRaceUi::StopCountdown() {
  if (_raceView) _raceView->StopCountdown();
}
// The checkpoint object in the interface is not used: the sign's own data is all that goes to the
// panel.
void HudRaceUi::ShowTurn(const TurnSign& sign, const engine::GameObject*) {
  if (_raceView) _raceView->ShowTurn(sign);
}
void HudRaceUi::SetTurnDistance(float metres) {
  if (_raceView) _raceView->SetTurnDistance(metres);
}
void HudRaceUi::HideTurn() {
  if (_raceView) _raceView->HideTurn();
}

// False switches to the gameplay music rather than to silence.
void HudRaceUi::PlayRaceMusic(bool race) {
  AudioController* audio = AudioController::Instance();
  if (!audio) return;
  if (race) audio->PlayRaceMusic();
  else audio->PlayGameplayMusic();
}

}  // namespace game
