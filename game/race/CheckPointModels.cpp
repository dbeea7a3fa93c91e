/*
 * Builds the check point models from code: coin, cash stack, ad marker, sign post and gate. Each
 * builder writes coloured shapes into a mesh, and MeshChild hangs that mesh under the parent with
 * its material and glow. The pick-ups also get a Spinner, which turns them a little each frame.
 * Sizes are local to the parent, with y pointing up.
 */
#include "game/race/CheckPointModels.hpp"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/MeshWriter.hpp"

namespace game {

STREETLINE_COMPONENT(Spinner);

void Spinner::Update() {
  // The step is multiplied on the right, so the object turns about its own y axis, tilted or not.
  // Scaling by the frame time keeps the speed the same at any frame rate.
  GetTransform().SetLocalRotation(GetTransform().LocalRotation() *
                                  glm::angleAxis(glm::radians(DegreesPerSecond * engine::Time::DeltaTime()),
                                                 glm::vec3(0, 1, 0)));
}

namespace {

constexpr engine::Color kGold{1.0f, 0.78f, 0.16f};
constexpr engine::Color kCash{0.22f, 0.66f, 0.32f};
constexpr engine::Color kPost{0.25f, 0.26f, 0.29f};
constexpr engine::Color kBoard{0.08f, 0.35f, 0.75f};

// Takes the mesh by shared pointer, so several objects can show the same one. Black emission, the
// default, means no glow.
engine::GameObject* MeshChild(engine::GameObject& parent, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
                              engine::Color emission = engine::Color::Black()) {
  engine::GameObject* object = parent.GetScene()->CreateObject(name, &parent.GetTransform());
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(mesh);
  auto material = engine::Material::Colored(engine::Color::White());
  material->Smoothness = 0.5f;
  material->Emission = emission;
  renderer->SetMaterial(material);
  return object;
}

}  // namespace

engine::GameObject* CheckPointModels::Coin(engine::GameObject& parent) {
  auto mesh = std::make_shared<engine::Mesh>();
  engine::MeshWriter w(*mesh);
  // A standing disc: a short prism turned on its side by the child's pose.
  w.SetColor(kGold);
  w.Prism({0, -0.15f, 0}, 1.1f, 0.3f, 20);
  // A cone of height 0 serves as a flat lid: the prism runs from -0.15 to 0.15 and the lid sits at
  // 0.15.
  w.Cone({0, 0.15f, 0}, 1.1f, 0.0f, 20);
  w.SetColor({0.85f, 0.6f, 0.1f});
  // The inner disc is 0.4 thick against 0.3, so it stands out 0.05 on both faces of the coin.
  w.Prism({0, -0.2f, 0}, 0.6f, 0.4f, 12);
  w.Cone({0, 0.2f, 0}, 0.6f, 0.0f, 12);
  engine::GameObject* root = parent.GetScene()->CreateObject("Coin", &parent.GetTransform());
  root->GetTransform().SetLocalPosition({0, 1.6f, 0});
  // The spinner sits on the upright root and the tilt on the child. On the tilted disc itself it
  // would turn the coin about its own axis, like a wheel, and the faces would never swing round.
  root->AddComponent<Spinner>();
  engine::GameObject* disc = MeshChild(*root, "Disc", mesh, {0.35f, 0.25f, 0.0f});
  disc->GetTransform().SetLocalEulerAngles({90, 0, 0});
  return root;
}

engine::GameObject* CheckPointModels::CashStack(engine::GameObject& parent) {
  auto mesh = std::make_shared<engine::Mesh>();
  engine::MeshWriter w(*mesh);
  for (int i = 0; i < 4; ++i) {
    w.SetColor(i % 2 ? kCash : engine::Color{0.3f, 0.75f, 0.4f});
    // Bundles are 0.26 high and set 0.28 apart, which leaves a gap of 0.02 between them. The
    // fourth runs from 0.84 to 1.10.
    const float y = float(i) * 0.28f;
    w.Box({-0.9f, y, -0.45f}, {0.9f, y + 0.26f, 0.45f});
  }
  w.SetColor({0.95f, 0.95f, 0.9f});
  // The band reaches 1.13 and is 0.02 deeper on each side, so its faces do not coincide with those
  // of the bundles and flicker.
  w.Box({-0.15f, 0, -0.47f}, {0.15f, 1.13f, 0.47f});
  engine::GameObject* root = parent.GetScene()->CreateObject("CashStack", &parent.GetTransform());
  root->GetTransform().SetLocalPosition({0, 1.0f, 0});
  root->AddComponent<Spinner>();
  MeshChild(*root, "Stack", mesh, {0.05f, 0.2f, 0.08f});
  return root;
}

engine::GameObject* CheckPointModels::AdsMarker(engine::GameObject& parent) {
  auto mesh = std::make_shared<engine::Mesh>();
  engine::MeshWriter w(*mesh);
  // A small screen with a play triangle, floating over the pick-up.
  w.SetColor({0.95f, 0.95f, 0.97f});
  w.Box({-0.7f, 0, -0.08f}, {0.7f, 0.9f, 0.08f});
  w.SetColor({0.9f, 0.2f, 0.2f});
  // One triangle for each side of the screen, 0.02 in front of faces at 0.08, so the sign shows
  // from both directions as it turns.
  w.FacingTriangle({-0.2f, 0.2f, -0.1f}, {-0.2f, 0.7f, -0.1f}, {0.3f, 0.45f, -0.1f}, {0, 0, -1});
  w.FacingTriangle({-0.2f, 0.2f, 0.1f}, {-0.2f, 0.7f, 0.1f}, {0.3f, 0.45f, 0.1f}, {0, 0, 1});
  engine::GameObject* root = MeshChild(parent, "AdsMarker", mesh, {0.3f, 0.3f, 0.3f});
  root->GetTransform().SetLocalPosition({0, 3.2f, 0});
  // The minus sign turns it the opposite way to a positive speed, at six seconds a turn. With no
  // tilt to keep apart, the spinner goes straight on the mesh object.
  root->AddComponent<Spinner>()->DegreesPerSecond = -60;
  return root;
}

engine::GameObject* CheckPointModels::SignPost(engine::GameObject& parent) {
  auto mesh = std::make_shared<engine::Mesh>();
  engine::MeshWriter w(*mesh);
  w.SetColor(kPost);
  // The posts end at 5.2, inside the board that spans 4.0 to 6.4, so their tops are hidden.
  w.Prism({-1.6f, 0, 0}, 0.12f, 5.2f, 6);
  w.Prism({1.6f, 0, 0}, 0.12f, 5.2f, 6);
  w.SetColor(kBoard);
  w.Box({-2.2f, 4.0f, -0.1f}, {2.2f, 6.4f, 0.1f});
  w.SetColor({1, 1, 1});
  w.Box({-2.3f, 3.9f, -0.12f}, {2.3f, 4.0f, 0.12f});
  w.Box({-2.3f, 6.4f, -0.12f}, {2.3f, 6.5f, 0.12f});
  return MeshChild(parent, "SignPost", mesh, {0.02f, 0.08f, 0.2f});
}

// Builds a new mesh on each call. For many gates of one size and colour, call GateMesh once and
// pass the result to the other overload.
engine::GameObject* CheckPointModels::Gate(engine::GameObject& parent, float width, float height, engine::Color color,
                                           bool glowing) {
  return Gate(parent, GateMesh(width, height, color), color, glowing);
}

engine::GameObject* CheckPointModels::Gate(engine::GameObject& parent, const std::shared_ptr<engine::Mesh>& mesh,
                                           engine::Color color, bool glowing) {
  // A glowing gate emits 60 percent of its own colour.
  const engine::Color emission = glowing ? engine::Color{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f} : engine::Color::Black();
  return MeshChild(parent, "Gate", mesh, emission);
}

std::shared_ptr<engine::Mesh> CheckPointModels::GateMesh(float width, float height, engine::Color color) {
  auto mesh = std::make_shared<engine::Mesh>();
  engine::MeshWriter w(*mesh);
  const float half = width * 0.5f;
  w.SetColor(color);
  // The width is the clear opening, as the posts stand outside it: a width of 10 puts them from 5
  // to 5.6 on either side.
  w.Box({-half - 0.6f, 0, -0.4f}, {-half, height, 0.4f});
  w.Box({half, 0, -0.4f}, {half + 0.6f, height, 0.4f});
  // The beam in checks of the gate's colour and white.
  const int checks = std::max(4, int(width / 1.2f));
  for (int i = 0; i < checks; ++i) {
    // Both edges come from the index and not from a running sum, so neighbours share an edge and
    // the last check ends flush with the post.
    const float x0 = -half - 0.6f + (width + 1.2f) * float(i) / float(checks);
    const float x1 = -half - 0.6f + (width + 1.2f) * float(i + 1) / float(checks);
    w.SetColor(i % 2 ? engine::Color{0.96f, 0.96f, 0.96f} : color);
    w.Box({x0, height, -0.45f}, {x1, height + 1.1f, 0.45f});
  }
  return mesh;
}

}  // namespace game
