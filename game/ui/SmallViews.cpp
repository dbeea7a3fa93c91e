/*
 * Holds independent components that each refresh one small view. The frame counter, rotator and
 * billboard work every frame, the pulse hands its motion to an endless tween, and the nickname
 * changes only when UpdateNick is called with a new place and distance.
 */
#include "game/ui/SmallViews.hpp"

#include <random>

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiText.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/foundation/GameRandom.hpp"

namespace game {

STREETLINE_COMPONENT(FpsCounter);
STREETLINE_COMPONENT(UIPulseEffect);
STREETLINE_COMPONENT(AutoRotator);
STREETLINE_COMPONENT(Nickname);
STREETLINE_COMPONENT(LookAtCamera);

namespace {

// The camera the player looks through: the one tagged "MainCamera", else the first enabled one.
engine::Camera* MainCamera() {
  engine::Camera* first = nullptr;
  for (engine::Camera* camera : engine::Runtime::Get().ActiveScene().FindObjectsOfType<engine::Camera>()) {
    // Disabled cameras are passed over before the tag test, so a disabled "MainCamera" does not
    // win over an enabled untagged one.
    if (!camera->Enabled()) continue;
    if (camera->GetGameObject()->Tag() == "MainCamera") return camera;
    if (!first) first = camera;
  }
  return first;
}

}  // namespace

void LookAtCamera::LateUpdate() {
  engine::Camera* camera = MainCamera();
  if (!camera) return;
  engine::Transform& view = camera->GetTransform();
  // The target lies along the camera's forward direction from this object, not at the camera
  // itself. The object therefore ends up parallel to the screen, and several of them stay parallel
  // to each other wherever they stand.
  GetTransform().LookAt(GetTransform().Position() + view.Forward(), view.Up());
}

void FpsCounter::Visit(engine::Archive& a) {
  a.Field("_label", _label);
  a.Field("_updateDelaySeconds", _updateDelaySeconds);
}

void FpsCounter::Update() {
  // Frames are gathered until the delay is reached, and the next update reports. With a delay of
  // 0.3 and frames of 0.04 s, eight frames bring the timer to 0.32 and the ninth update shows 8 /
  // 0.32 = 25 FPS. That reporting update is not counted itself.
  if (_timer < _updateDelaySeconds) {
    ++_fpsCount;
    _timer += engine::Time::UnscaledDeltaTime();  // real frames, also while the game is paused
    return;
  }
  if (engine::UiText* label = _label.Get()) label->SetText(fmt::format("{0:.0f} FPS", _fpsCount / _timer));
  _fpsCount = 0;
  _timer = 0;
}

void UIPulseEffect::Visit(engine::Archive& a) {
  a.Field("_playOnEnable", _playOnEnable);
  a.Field("_stopOnDisable", _stopOnDisable);
}

void UIPulseEffect::Play() {
  // Ends a running pulse and restores the default scale before it is read below. Without this, a
  // restart in mid-pulse would take 0.9 of an already reduced scale, and the object would shrink
  // with each Play.
  Stop();
  const glm::vec3 scale = GetTransform().LocalScale();
  _tweener = engine::UiTween::Scale(*this, GetTransform(), scale * 0.9f,
                                    {.duration = 0.5f, .ease = engine::Ease::InExpo, .loops = -1, .yoyo = true});
}

void UIPulseEffect::Stop() {
  // The first call records the scale to return to, and Play comes through here before its tween
  // starts, so the recorded value is never one of this tween's. A scale set elsewhere later is
  // overwritten by the next Stop.
  if (!_defaultLocalScale) _defaultLocalScale = GetTransform().LocalScale();
  _tweener.Stop();
  GetTransform().SetLocalScale(*_defaultLocalScale);
}

void AutoRotator::Visit(engine::Archive& a) {
  a.Field("_rotateSpeed", _rotateSpeed);
  a.Field("_rotateSpace", _rotateSpace);
}

void AutoRotator::Update() {
  // Multiplying by the frame time turns degrees per second into this frame's step, so the speed
  // does not depend on the frame rate.
  GetTransform().Rotate(_rotateSpeed * engine::Time::DeltaTime(), _rotateSpace == Space::World);
}

void Nickname::Item::Visit(engine::Archive& a) {
  a.Field("Obj", Obj);
  a.Field("Label", Label);
}

const std::vector<std::string>& Nickname::Nicknames() {
  static const std::vector<std::string> names{
      "Colonel", "Silver", "Brass", "Red", "General", "Fluffy", "Mad", "Magnificent", "Black", "Predator",
      "TheLast", "Hammerforged", "Fullmetal", "Saint", "Nano", "Emperor's", "Stealthy", "Retired", "Corporal",
      "Dishonored", "Barrel", "Leopard", "Axe", "Gabe", "Duck", "Cheetah", "Inquisitor", "Beaver", "Knight",
      "Beard", "Potato", "Slap", "Grizzly", "Martin", "Blade", "Dynamite", "Barber", "Jester", "Marine", "King",
      "Bibliokiller", "MegalithKkK", "OxonomyO", "Maradonner", "Redshock", "Incandescent", "Plover1",
      "PrivateWolf", "SirenSong", "outriggr", "NumbLeg", "Xonereus", "Brorelu", "Fisistond", "Yneiarror",
      "Shynninch", "XaspaCS", "ChChinaN1", "Chhei99", "innixxoo", "KinKinnui", "ggaster", "inggrine",
      "lilMracer", "Marinnaster", "estermo", "Jesttye", "Bladdicious", "Bllulette", "AxAxe"};
  return names;
}

void Nickname::Visit(engine::Archive& a) {
  a.Field("_place", _place);
  a.Field("_nick", _nick);
}

void Nickname::Start() {
  // A placeholder until the first UpdateNick brings a real place.
  if (engine::UiText* place = _place.Label.Get()) place->SetText("N");
  const auto& names = Nicknames();
  // Both bounds of the distribution are inclusive, hence size - 1; the list must not be empty.
  // Picks are independent, so two opponents can get the same name.
  if (engine::UiText* nick = _nick.Label.Get())
    nick->SetText(names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(GameRandom::Shared())]);
}

void Nickname::UpdateNick(int index, double sqrDistance) {
  if (engine::UiText* place = _place.Label.Get()) place->SetText(std::to_string(index + 1));
  // Limits are compared as squares, which needs no square root. For index 2 at 100 m the squared
  // distance is 10000: the place reads "3" and shows, while the name, limited to 2500, is hidden.
  if (engine::GameObject* obj = _place.Obj.Get()) obj->SetActive(sqrDistance < MiddleSqrDistance);
  if (engine::GameObject* obj = _nick.Obj.Get()) obj->SetActive(sqrDistance < SmallSqrDistance);
}

}  // namespace game
