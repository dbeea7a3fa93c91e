/*
 * Turns a collider entering a gate into one event shared by all way points, and keeps the HUD's
 * turn sign and distance in step with the player's target. Activate must come first: it gives a
 * point its index, type and car, and leaves the object on but the marker hidden. Show then makes
 * the point the target and Hide takes that back. The same flag decides whether the player's own
 * passage counts and whether Update reports a distance.
 */
#include "game/race/RaceWayPoint.hpp"

#include <glm/geometric.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/race/RaceMember.hpp"
#include "game/race/RaceScene.hpp"
#include "game/race/Trigger.hpp"

STREETLINE_ENUM_NAMES(game::TurnDirection, {game::TurnDirection::Forward, "Forward"}, {game::TurnDirection::Left, "Left"},
                      {game::TurnDirection::Right, "Right"});
STREETLINE_ENUM_NAMES(game::TurnDegrees, {game::TurnDegrees::Degrees45, "Degrees45"},
                      {game::TurnDegrees::Degrees90, "Degrees90"}, {game::TurnDegrees::Degrees135, "Degrees135"},
                      {game::TurnDegrees::Degrees180, "Degrees180"});

namespace game {

STREETLINE_COMPONENT(RaceWayPoint);

// The event and its reset are set up once, on the first call. The reset only clears the
// subscribers, so references to the event stay valid.
engine::Event<RaceWayPoint&, int, int>& RaceWayPoint::Entered() {
  static engine::Event<RaceWayPoint&, int, int>* event = [] {
    static engine::Event<RaceWayPoint&, int, int> instance;
    SingletonRegistry::AddLastingReset([] { instance.Clear(); });
    return &instance;
  }();
  return *event;
}

void RaceWayPoint::Visit(engine::Archive& a) {
  a.Field("_trigger", _trigger);
  a.Field("_render", _render);
  a.Field("_direction", _direction);
  a.Field("_difficulty", _difficulty);
}

// A trigger named in the data wins over one found on the same object. The subscription captures
// this, so OnDisable drops it.
void RaceWayPoint::OnEnable() {
  if (!_trigger) _trigger = GetComponent<Trigger>();
  if (Trigger* trigger = _trigger.Get())
    _entered = trigger->Entered.Subscribe([this](engine::Collider& other) { OnEntered(other); });
}

void RaceWayPoint::OnEntered(engine::Collider& other) {
  RaceMember* member = other.GetComponentInParent<RaceMember>();
  if (!member) return;
  // Only the player is held to the current target; other members are reported at any enabled
  // point.
  if (member->Id == RaceMember::MY_ID && !_isActive) return;
  Entered().Raise(*this, _index, member->Id);
}

void RaceWayPoint::Update() {
  if (!_isActive || engine::Time::FrameCount() % FramesInterval != 0) return;
  if (engine::GameObject* car = _myCar.Get())
    RaceScene::Of(*GetGameObject()->GetScene())
        .Ui()
        .SetTurnDistance(glm::distance(car->GetTransform().Position(), GetTransform().Position()));
}

void RaceWayPoint::Activate(engine::GameObject* myCar, int index, bool isFinish) {
  _index = index;
  GetGameObject()->SetActive(true);
  Hide();
  _myCar = myCar;
  // Index 0 wins over isFinish: a point activated with index 0 and isFinish true becomes Start, so
  // Show gives it no finish sign.
  _type = index == 0 ? PointType::Start : isFinish ? PointType::Finish : PointType::Intermediate;
}

// Index, type and car are kept from the last Activate.
void RaceWayPoint::Reactivate() {
  GetGameObject()->SetActive(true);
  Hide();
}

void RaceWayPoint::Show() {
  if (engine::GameObject* render = _render.Get()) render->SetActive(true);
  _isActive = true;
  TurnSign sign{_direction, _difficulty, _type == PointType::Finish};
  RaceScene::Of(*GetGameObject()->GetScene()).Ui().ShowTurn(sign, GetGameObject());
}

void RaceWayPoint::Hide() {
  if (engine::GameObject* render = _render.Get()) render->SetActive(false);
  _isActive = false;
}

void RaceWayPoint::HideFinal() {
  Hide();
  GetGameObject()->SetActive(false);
}

void RaceData::Visit(engine::Archive& a) {
  a.Field("_points", _points);
  a.Field("_necessaryObjects", _necessaryObjects);
  a.Field("_unnecessaryObjects", _unnecessaryObjects);
}

}  // namespace game
