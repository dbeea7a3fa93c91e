/*
 * Runs a race from the accepted offer to its reward, as the common base for the race kinds.
 * StartRace fades the screen, moves the car to the start and counts down to Go; way points then
 * feed AdvancePlayer, which counts points and laps until OnFinish. A loss offers a retry, a win
 * pays through WinRoutine, and both endings pass through OnComplete, while leaving has its own
 * path. The current controller, its check point and the active flag sit in shared state, so the
 * static calls work without a controller at hand.
 */
#include "game/race/RaceController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Routines.hpp"
#include "engine/core/Transform.hpp"
#include "game/data/UserData.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/foundation/TimeHelper.hpp"
#include "game/race/CheckPointManager.hpp"
#include "game/race/RaceCheckPoint.hpp"
#include "game/race/RaceMember.hpp"
#include "game/race/RaceScene.hpp"
#include "game/race/RaceWayPoint.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {
namespace {

// Shared by all controllers, which lets the count of wins carry over from one race to the next.
struct RaceState {
  RaceController* instance = nullptr;
  engine::Ref<RaceCheckPoint> checkPoint;
  bool isRaceActive = false;
  // Wins whose double reward was declined since the last doubled one; it decides when an ad is
  // due.
  int victoryWithoutAdsCount = 0;
};

RaceState& State() { return LastingState<RaceState>(); }

}  // namespace

// Built once, on first use, together with a reset hook that empties the handler lists. The object
// itself stays, so references to it remain valid after a reset.
RaceEvents& RaceController::Events() {
  static RaceEvents* events = [] {
    static RaceEvents instance;
    SingletonRegistry::AddLastingReset([] {
      instance.onPrepare.Clear();
      instance.onStart.Clear();
      instance.onRestart.Clear();
      instance.onRetry.Clear();
      instance.onFinish.Clear();
      instance.onLeave.Clear();
      instance.onComplete.Clear();
      instance.onPointEnter.Clear();
    });
    return &instance;
  }();
  return *events;
}

RaceController::RaceController() = default;

RaceController::~RaceController() {
  // A newer race may have taken the slot already, and its pointer must not be cleared.
  if (State().instance == this) State().instance = nullptr;
}

bool RaceController::IsRaceActive() { return State().isRaceActive; }
RaceCheckPoint* RaceController::CurrentCheckPoint() { return State().checkPoint.Get(); }
RaceController* RaceController::Current() { return State().instance; }

// Ignored during the opening fade, while _beforeCounterStart is set. During the countdown it
// works, and OnRestart stops the count.
void RaceController::Restart() {
  RaceController* race = State().instance;
  if (race && IsRaceActive() && !race->_beforeCounterStart) race->OnRestart();
}

void RaceController::Leave() {
  if (RaceController* race = State().instance; race && IsRaceActive()) race->OnLeave();
}

void RaceController::GameExited() {
  if (RaceController* race = State().instance) race->OnGameExit();
}

RaceScene* RaceController::Scene() const { return _scene.Get(); }
RaceCheckPoint* RaceController::CheckPoint() const { return State().checkPoint.Get(); }

// Falls back to a shared RaceUi when the scene is gone, so callers need no null check.
RaceUi& RaceController::Ui() const {
  static RaceUi quiet;
  RaceScene* scene = _scene.Get();
  return scene ? scene->Ui() : quiet;
}

int RaceController::PointsCount() const {
  RaceCheckPoint* point = CheckPoint();
  return point ? static_cast<int>(point->GetRaceData()._points.size()) : 0;
}

bool RaceController::IsLastPoint(int index) const { return index + 1 == PointsCount(); }

// The component stays on the car after a race, so a later race reuses it and only enters it in the
// list again.
void RaceController::AddPlayerMember() {
  if (!myCar) return;
  RaceMember* member = myCar->GetComponent<RaceMember>();
  if (!member) {
    member = myCar->GetGameObject()->AddComponent<RaceMember>();
    member->Initialize(myCar, RaceMember::MY_ID);
  }
  RaceMembers[RaceMember::MY_ID] = member;
}

// The shared state and _scene are set first, since CheckPoint() and Ui() read them from here on.
// The check point must not be null.
void RaceController::StartRace(RaceCheckPoint* raceCheckPoint) {
  State().instance = this;
  State().checkPoint = raceCheckPoint;
  _scene = &RaceScene::Of(*raceCheckPoint->GetGameObject()->GetScene());
  raceCheckPoint->SetupActivity(false);
  // Counts the laps after the current one: a race of 3 laps starts with 2, a single lap with 0.
  lapsLeft = raceCheckPoint->Laps() - 1;
  _lap = 0;
  _passed = 0;
  Ui().SetConfigurationPanelVisible(false);
  Ui().BackRewardInteraction();
  myCar = _scene->PlayerCar;
  AddPlayerMember();
  _timeStopped = TimeHelper::TimeStopped().Subscribe([this] {
    for (auto& [id, member] : RaceMembers)
      if (member && member->CarController) member->CarController->EnableSounds(false);
  });
  _timeStarted = TimeHelper::TimeStarted().Subscribe([this] {
    for (auto& [id, member] : RaceMembers)
      if (member && member->CarController) member->CarController->EnableSounds(true);
  });
  State().isRaceActive = true;
  engine::log::Info("[RaceController::StartRace] Race {0} started", raceCheckPoint->Id());
  ShowPrepareTimer(&RaceController::OnFaded);
}

// Starts the fade with two steps: the first runs faded to set up the start, the second begins the
// countdown. Each call takes a new generation number, and a callback holding an older one does
// nothing, so a restart or leave cancels what is still pending.
void RaceController::ShowPrepareTimer(void (RaceController::*faded)()) {
  _beforeCounterStart = true;
  const int generation = ++_prepareGeneration;
  Ui().Fade(
      0.5f,
      [this, faded, generation] {
        if (generation == _prepareGeneration) (this->*faded)();
      },
      [this, generation] {
        if (generation != _prepareGeneration) return;
        _beforeCounterStart = false;
        Ui().StartCountdown([this, generation] {
          // The race may have ended while the countdown ran, so both the generation and the active
          // flag are checked.
          if (generation == _prepareGeneration && IsRaceActive()) Go();
        });
      });
}

void RaceController::OnFaded() {
  Events().OnPrepare(*this);
  Ui().PlayRaceMusic(true);
  MoveToStart();
  ActivateWayPoints();
}

void RaceController::MoveToStart() {
  RaceCheckPoint* point = CheckPoint();
  if (!point || !myCar) return;
  engine::Transform& start = point->StartPoint();
  // The offset is given relative to the start point, so it is turned by the start's rotation
  // before being added.
  myCar->ResetToRoad(start.Position() + start.Rotation() * MyOffset(), start.Rotation());
}

// Subscribes to way point entries, gives each point its index and marks the last. Just the first
// point is shown; AdvancePlayer reveals the next ones in turn.
void RaceController::ActivateWayPoints() {
  _pointEntered = RaceWayPoint::Entered().Subscribe(
      [this](RaceWayPoint& point, int index, int id) { OnPointEnter(point, index, id); });
  auto& points = CheckPoint()->GetRaceData()._points;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (RaceWayPoint* p = points[i].Get())
      p->Activate(myCar ? myCar->GetGameObject() : nullptr, static_cast<int>(i), i + 1 == points.size());
  if (!points.empty() && points[0]) points[0]->Show();
  if (CheckPointManager* manager = _scene ? _scene->CheckPoints : nullptr) manager->HideAll();
  SetRaceObjects(true);
}

// Switches the objects the race needs on and those in its way off; false puts both back.
void RaceController::SetRaceObjects(bool racing) {
  RaceCheckPoint* point = CheckPoint();
  if (!point) return;
  for (auto& object : point->GetRaceData()._necessaryObjects)
    if (object) object->SetActive(racing);
  for (auto& object : point->GetRaceData()._unnecessaryObjects)
    if (object) object->SetActive(!racing);
}

void RaceController::Go() { Events().OnStart(*this); }

void RaceController::OnPointEnter(RaceWayPoint&, int pointIndex, int memberId) {
  Events().OnPointEnter(pointIndex, memberId);
}

// Handles the player's pass of one point. With 3 points and 2 laps, lapsLeft starts at 1: index 2
// on the first lap lowers it to 0 and shows point 0 again, and index 2 on the second lap finishes.
void RaceController::AdvancePlayer(RaceWayPoint& point, int pointIndex, bool finishWins, bool victory) {
  ++_passed;
  Ui().UpdateCheckPoints(_passed, PointsCount());
  point.Hide();
  auto& points = CheckPoint()->GetRaceData()._points;
  if (!IsLastPoint(pointIndex)) {
    if (RaceWayPoint* next = points[std::size_t(pointIndex + 1)].Get()) next->Show();
    return;
  }
  // Tested before the decrement, since zero means that the lap just completed was the last.
  if (lapsLeft == 0) {
    OnFinish(finishWins || victory);
    return;
  }
  --lapsLeft;
  if (points[0]) points[0]->Show();
  _passed = 0;
  Ui().UpdateCheckPoints(0, PointsCount());
  ++_lap;
  Ui().UpdateLaps(_lap, CheckPoint()->Laps());
}

// The race stays active here. A loss keeps members and subscriptions so that a retry can go on
// with them; OnComplete drops them once the result is final.
void RaceController::OnFinish(bool victory) {
  Events().OnFinish(*this);
  Ui().HideTurn();
  for (auto& p : CheckPoint()->GetRaceData()._points)
    if (p) p->HideFinal();
  engine::log::Info("[RaceController::OnFinish] Race {0} {1}", CheckPoint()->Id(), victory ? "won" : "lost");
  if (!victory) {
    OnLose();
    return;
  }
  if (RaceScene* scene = _scene.Get()) scene->StartRoutine(WinRoutine());
}

// Closes the race first, then shows the finish for a second and pays. The check point is held by
// Ref because it may be destroyed during the wait, and then there is no reward.
engine::Routine RaceController::WinRoutine() {
  engine::Ref<RaceCheckPoint> point(CheckPoint());
  OnComplete(true);
  Ui().ShowFinish();
  co_await engine::WaitForSeconds{1.0f};
  Ui().BackFinish();
  if (!point) co_return;
  const CommonReward reward = point->Reward();
  // Players without ads get the double reward at once, with no offer.
  if (UserData::Instance().HaveNoAds().Value()) {
    State().victoryWithoutAdsCount = 0;
    point->AddDoubleReward(reward);
    co_return;
  }
  RaceUi* ui = &Ui();
  // The callbacks hold the UI, the reward and a Ref to the point, but not this controller. If the
  // rewarded ad ends without success, the single reward is paid.
  Ui().OfferDoubleReward(
      reward,
      [ui, point, reward] {
        ui->ShowRewarded(
            [point, reward] {
              State().victoryWithoutAdsCount = 0;
              if (point) point->AddDoubleReward(reward);
            },
            [point, reward] {
              if (point) point->AddReward(reward);
            });
      },
      [ui, point, reward] {
        const int count = ++State().victoryWithoutAdsCount;
        const int every = ui->ShowAdsWinRace();
        // Zero turns these ads off and must be tested first, or the remainder would divide by
        // zero. With 3, declined wins 1 and 2 pay straight away, and win 3 pays from the ad's
        // callback.
        if (every == 0 || count % every != 0) {
          if (point) point->AddReward(reward);
          return;
        }
        ui->ShowInterstitialRaceWin([point, reward] {
          if (point) point->AddReward(reward);
        });
      });
}

void RaceController::OnLose() {
  Ui().ShowRaceRestart([this] { OnRetry(); }, [this] { OnComplete(false); });
}

// Ends a race that was won or given up. Members are cleared before the event, so handlers find the
// list empty.
void RaceController::OnComplete(bool victory) {
  Ui().PlayRaceMusic(false);
  RaceMembers.clear();
  Events().OnComplete(*this, victory);
  if (_scene && _scene->CheckPoints) _scene->CheckPoints->ShowAll();
  Ui().SetConfigurationPanelVisible(true);
  // Comes after ShowAll so that this point's own state is set last: inactive once won, available
  // again after a loss.
  if (RaceCheckPoint* point = CheckPoint()) point->SetupActivity(!victory);
  Ui().RaceViewHide();
  Unsubscribe();
  SetRaceObjects(false);
  State().isRaceActive = false;
}

void RaceController::Unsubscribe() {
  _pointEntered.Reset();
  _timeStopped.Reset();
  _timeStarted.Reset();
}

// Resets the lap counts and runs the opening fade again. Way points and subscriptions are still in
// place from the first start, so OnRetryFaded reactivates the points and does not subscribe twice.
void RaceController::OnRetry() {
  Events().OnRetry(*this);
  lapsLeft = CheckPoint()->Laps() - 1;
  _lap = 0;
  _passed = 0;
  ShowPrepareTimer(&RaceController::OnRetryFaded);
}

void RaceController::OnRetryFaded() {
  Events().OnPrepare(*this);
  Ui().PlayRaceMusic(true);
  MoveToStart();
  auto& points = CheckPoint()->GetRaceData()._points;
  for (auto& p : points)
    if (p) p->Reactivate();
  if (!points.empty() && points[0]) points[0]->Show();
}

// Also covers a restart in mid-race or during the countdown, so the turn hint, the count and the
// final markers are cleared before the new fade.
void RaceController::OnRestart() {
  Ui().HideTurn();
  Ui().StopCountdown();
  for (auto& p : CheckPoint()->GetRaceData()._points)
    if (p) p->HideFinal();
  Events().OnRestart(*this);
  lapsLeft = CheckPoint()->Laps() - 1;
  _lap = 0;
  _passed = 0;
  ShowPrepareTimer(&RaceController::OnRetryFaded);
}

// Cleans up as OnComplete does, but raises onLeave, gives no reward and makes the check point
// available again.
void RaceController::OnLeave() {
  ++_prepareGeneration;  // a fade or countdown still running must not start the race
  Ui().PlayRaceMusic(false);
  Ui().HideTurn();
  Ui().StopCountdown();
  for (auto& p : CheckPoint()->GetRaceData()._points)
    if (p) p->HideFinal();
  RaceMembers.clear();
  Events().OnLeave(*this);
  if (_scene && _scene->CheckPoints) _scene->CheckPoints->ShowAll();
  Ui().SetConfigurationPanelVisible(true);
  if (RaceCheckPoint* point = CheckPoint()) point->SetupActivity(true);
  Ui().RaceViewHide();
  Unsubscribe();
  SetRaceObjects(false);
  State().isRaceActive = false;
}

// Drops pending callbacks, members and subscriptions without touching the UI, the check points or
// the race events.
void RaceController::OnGameExit() {
  ++_prepareGeneration;
  RaceMembers.clear();
  Unsubscribe();
  State().isRaceActive = false;
}

}  // namespace game
