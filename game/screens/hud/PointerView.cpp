/*
 * Turns a pointer object on the screen towards the last point of the current route, and draws an
 * arrow shape. PointerView does nothing until Init has handed it a camera; from then on LateUpdate
 * asks the static callbacks for the route and the race state, then hides the pointer or turns it.
 * DirectionArrowGraphic reads its own object's z rotation when it is drawn and builds the arrow
 * from two triangles.
 */
#include "game/screens/hud/PointerView.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace game {

STREETLINE_COMPONENT(PointerView);
STREETLINE_COMPONENT(DirectionArrowGraphic);

void PointerView::Visit(engine::Archive& a) { a.Field("_pointer", _pointer); }

void PointerView::Start() { Hide(); }

// The first camera given stays for good: later calls and null are ignored. Only the raw pointer is
// kept, so the camera has to outlive the frames that use it.
void PointerView::Init(engine::Transform* cam) {
  if (_isInited || !cam) return;
  _camera = cam;
  _isInited = true;
}

void PointerView::Hide() {
  if (engine::GameObject* pointer = _pointer.Get()) pointer->SetActive(false);
}

float PointerView::SignedAngle(const glm::vec3& targetInCamera) {
  // Height is dropped: only sideways (x) and forward (z) count. A target at x 1, z 1 is 45 degrees
  // off and lies to the right, so the result is -45.
  const glm::vec2 from{0, 1}, to{targetInCamera.x, targetInCamera.z};
  const float lengths = glm::length(from) * glm::length(to);
  // A target straight above, below or at the camera has no direction, and dividing by its zero
  // length would give NaN.
  if (lengths < 1e-15f) return 0;
  // Rounding can push the cosine just past 1, where acos returns NaN, hence the clamp.
  const float unsignedAngle = std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * 57.29578f;
  return to.x <= 0 ? unsignedAngle : -unsignedAngle;
}

void PointerView::LateUpdate() {
  if (!_isInited) return;
  const std::vector<glm::vec3> route = RoutePoints ? RoutePoints() : std::vector<glm::vec3>{};
  engine::GameObject* pointer = _pointer.Get();
  if (!pointer) return;
  if ((IsRaceActive && IsRaceActive()) || route.empty()) return Hide();
  pointer->SetActive(true);
  const float angle = SignedAngle(_camera->InverseTransformPoint(route.back()));
  pointer->GetTransform().SetLocalEulerAngles({0, 0, angle});
}

void DirectionArrowGraphic::Populate(engine::UiDrawList& list, float alpha) {
  const engine::Color color = Tinted(alpha);
  if (color.a <= 0) return;
  const engine::UiRect rect = Rect()->WorldRect();
  const glm::vec2 c = rect.Center();
  const float w = rect.width * 0.5f, h = rect.height * 0.5f;
  // Counter-clockwise on screen for a positive angle (the canvas y axis points up).
  const float radians = glm::radians(GetTransform().LocalEulerAngles().z);
  const float cs = std::cos(radians), sn = std::sin(radians);
  // Turns a corner about the centre of the rect. At 90 degrees the tip (0, h) lands at (-h, 0),
  // pointing left.
  auto at = [&](float x, float y) { return c + glm::vec2(x * cs - y * sn, x * sn + y * cs); };
  const auto& white = engine::UiSystem::Get().Sprites().White();
  const glm::vec2 uv = (white.uvMin + white.uvMax) * 0.5f;
  const glm::vec2 uvs[3] = {uv, uv, uv};
  // A chevron: the head and a notched tail.
  const glm::vec2 tip = at(0, h), left = at(-w, -h), right = at(w, -h), notch = at(0, -h * 0.35f);
  // The notch makes the outline concave, so it is split along the line from tip to notch.
  list.AddTriangle(engine::UiTexture::Sprites, {tip, left, notch}, uvs, color);
  list.AddTriangle(engine::UiTexture::Sprites, {tip, notch, right}, uvs, color);
}

}  // namespace game
