#include "game/presentation/CarBodyBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/MeshWriter.hpp"

namespace game {
namespace {

using engine::Color;

constexpr Color kTrimBlack{0.07f, 0.07f, 0.08f};
constexpr Color kPlate{0.95f, 0.95f, 0.9f};
constexpr Color kRubber{0.09f, 0.09f, 0.1f};

// One cross-section of the lower body.
struct Section {
  float z, bottom, top, half;
};

float NoseDrop(CarBodyStyle style) {
  switch (style) {
    case CarBodyStyle::Suv: return 0.12f;
    case CarBodyStyle::Sports: return 0.2f;
    case CarBodyStyle::Super: return 0.24f;
    default: return 0.15f;
  }
}

class BodyWriter {
 public:
  explicit BodyWriter(const CarBodyParams& p) : _p(p) {
    for (int i = 0; i < CarBodyModel::BodyPartCount; ++i) _writers.emplace_back(_parts[std::size_t(i)]);
  }

  engine::MeshWriter& Into(CarBodyModel::BodyPart part, Color color) {
    engine::MeshWriter& w = _writers[std::size_t(part)];
    w.SetColor(color);
    return w;
  }

  void LowerBody() {
    const float L = _p.length * 0.5f, W = _p.width * 0.5f, c = _p.clearance, belt = _p.beltHeight;
    const float nose = belt - NoseDrop(_p.style), tail = belt - 0.06f;
    const Section s[] = {
        {L, c + 0.12f, nose - 0.12f, W * 0.86f},
        {L - 0.2f, c, nose, W * 0.97f},
        {L - _p.bonnetLength, c, belt, W},
        {-L + _p.bootLength, c, belt, W},
        {-L + 0.16f, c, tail, W * 0.97f},
        {-L, c + 0.12f, tail - 0.12f, W * 0.88f},
    };
    auto ring = [](const Section& q) {
      const float ch = std::min(0.09f, (q.top - q.bottom) * 0.3f);
      return std::array<glm::vec3, 6>{glm::vec3(-q.half, q.bottom, q.z), {-q.half, q.top - ch, q.z},
                                      {-q.half * 0.9f, q.top, q.z},      {q.half * 0.9f, q.top, q.z},
                                      {q.half, q.top - ch, q.z},         {q.half, q.bottom, q.z}};
    };
    for (std::size_t i = 0; i + 1 < std::size(s); ++i) {
      const auto a = ring(s[i]), b = ring(s[i + 1]);
      const float midY = (s[i].bottom + s[i].top) * 0.5f;
      for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t n = (k + 1) % 6;
        const glm::vec3 mid = (a[k] + a[n] + b[k] + b[n]) * 0.25f;
        // The underside is trim, every other panel paint.
        engine::MeshWriter& w = n == 0 ? Into(CarBodyModel::Trim, kTrimBlack) : Into(CarBodyModel::Paint, Color::White());
        w.FacingQuad(a[k], a[n], b[n], b[k], mid - glm::vec3(0, midY, mid.z));
      }
    }
    // Nose and tail faces.
    for (const auto& [q, out] : {std::pair{s[0], 1.0f}, std::pair{s[std::size(s) - 1], -1.0f}}) {
      const auto r = ring(q);
      engine::MeshWriter& w = Into(CarBodyModel::Paint, Color::White());
      for (std::size_t k = 1; k + 1 < 6; ++k) w.FacingTriangle(r[0], r[k], r[k + 1], {0, 0, out});
    }
    _nose = nose;
    _tail = tail;
  }

  void Cabin() {
    const float L = _p.length * 0.5f, W = _p.width * 0.5f, belt = _p.beltHeight, roof = _p.height;
    const float zW = L - _p.bonnetLength, zR = -L + _p.bootLength;
    const float glassRun = std::max(0.2f, zW - zR - _p.roofLength);
    const float zF = zW - glassRun * _p.windscreenShare, zB = zF - _p.roofLength;
    const float base = W * 0.92f, top = W * (_p.style == CarBodyStyle::Suv ? 0.84f : 0.76f);
    const glm::vec3 wl{-base, belt, zW}, wr{base, belt, zW}, fl{-top, roof, zF}, fr{top, roof, zF};
    const glm::vec3 bl{-top, roof, zB}, br{top, roof, zB}, rl{-base, belt, zR}, rr{base, belt, zR};
    Into(CarBodyModel::Glass, Color::White()).FacingQuad(wl, wr, fr, fl, {0, zW - zF, roof - belt});
    Into(CarBodyModel::Glass, Color::White()).FacingQuad(bl, br, rr, rl, {0, zB - zR, zR - zB});
    Into(CarBodyModel::Paint, Color::White()).FacingQuad(fl, fr, br, bl, {0, 1, 0});
    for (const float side : {-1.0f, 1.0f}) {
      const glm::vec3 flip{side < 0 ? 1.0f : -1.0f, 1, 1};
      const glm::vec3 p[4] = {wl * flip, fl * flip, bl * flip, rl * flip};
      const glm::vec3 centre = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
      const glm::vec3 out{side, 0, 0};
      // Pillars around the side glass.
      glm::vec3 q[4];
      for (int i = 0; i < 4; ++i) q[i] = glm::mix(p[i], centre, i % 3 == 0 ? 0.2f : 0.12f);
      engine::MeshWriter& frame = Into(CarBodyModel::Paint, Color::White());
      for (int i = 0; i < 4; ++i) frame.FacingQuad(p[i], p[(i + 1) % 4], q[(i + 1) % 4], q[i], out);
      engine::MeshWriter& glass = Into(CarBodyModel::Glass, Color::White());
      glass.FacingQuad(q[0], q[1], q[2], q[3], out);
    }
  }

  void Details() {
    const float L = _p.length * 0.5f, W = _p.width * 0.5f, c = _p.clearance;
    auto faceQuad = [&](engine::MeshWriter& w, float z, float x0, float x1, float y0, float y1, float out) {
      w.FacingQuad({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {0, 0, out});
    };
    const float front = L + 0.005f, rear = -L - 0.005f;
    const float lampTop = _nose - 0.12f - 0.02f, lampLow = lampTop - 0.12f;
    for (const float s : {-1.0f, 1.0f}) {
      faceQuad(Into(CarBodyModel::HeadLights, Color::White()), front, s * W * 0.42f, s * W * 0.78f, lampLow, lampTop, 1);
      faceQuad(Into(CarBodyModel::TailLights, Color::White()), rear, s * W * 0.5f, s * W * 0.82f, _tail - 0.3f, _tail - 0.16f, -1);
    }
    // Grille between the lamps and the plates below them.
    faceQuad(Into(CarBodyModel::Trim, kTrimBlack), front, -W * 0.36f, W * 0.36f, lampLow, lampTop, 1);
    for (const auto& [z, out] : {std::pair{front + 0.002f, 1.0f}, std::pair{rear - 0.002f, -1.0f}}) {
      faceQuad(Into(CarBodyModel::Trim, kPlate), z, -0.26f, 0.26f, c + 0.2f, c + 0.31f, out);
      // Its characters, as dark strokes.
      engine::MeshWriter& ink = Into(CarBodyModel::Trim, Color(0.1f, 0.12f, 0.2f));
      for (int k = 0; k < 6; ++k) {
        if (k == 2) continue;
        const float x = -0.21f + 0.075f * float(k);
        faceQuad(ink, z + out * 0.002f, x, x + 0.045f, c + 0.225f, c + 0.285f, out);
      }
    }
    // Dark wheel arches on the flanks.
    for (const float s : {-1.0f, 1.0f})
      for (const float z : {_p.wheelbase * 0.5f, -_p.wheelbase * 0.5f}) {
        engine::MeshWriter& w = Into(CarBodyModel::Trim, kTrimBlack);
        const float r = _p.wheelRadius * 1.14f, x = s * (W + 0.004f);
        const int n = 8;
        for (int k = 0; k < n; ++k) {
          const float a0 = glm::pi<float>() * float(k) / float(n), a1 = glm::pi<float>() * float(k + 1) / float(n);
          const glm::vec3 centre{x, std::max(c, _p.wheelRadius - 0.05f), z};
          const glm::vec3 p0{x, _p.wheelRadius + std::sin(a0) * r, z + std::cos(a0) * r};
          const glm::vec3 p1{x, _p.wheelRadius + std::sin(a1) * r, z + std::cos(a1) * r};
          w.FacingTriangle(centre, glm::max(p0, glm::vec3(-1e3f, c, -1e3f)), glm::max(p1, glm::vec3(-1e3f, c, -1e3f)), {s, 0, 0});
        }
      }
    if (_p.spoiler) {
      engine::MeshWriter& w = Into(CarBodyModel::Paint, Color::White());
      const float z = -L + 0.28f, y = _tail + 0.22f;
      w.Box({-W * 0.86f, y, z - 0.18f}, {W * 0.86f, y + 0.05f, z + 0.14f}, true);
      Into(CarBodyModel::Trim, kTrimBlack).Box({-W * 0.55f, _tail - 0.02f, z - 0.05f}, {-W * 0.5f, y, z + 0.05f});
      Into(CarBodyModel::Trim, kTrimBlack).Box({W * 0.5f, _tail - 0.02f, z - 0.05f}, {W * 0.55f, y, z + 0.05f});
    }
  }

  std::shared_ptr<engine::Mesh> Merge() {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<engine::Submesh> submeshes;
    for (const engine::Mesh& part : _parts) {
      const auto first = static_cast<std::uint32_t>(mesh->Indices().size());
      mesh->Append(part, glm::mat4(1.0f), Color::White(), 0);
      submeshes.push_back({first, static_cast<std::uint32_t>(mesh->Indices().size()) - first});
    }
    mesh->SetSubmeshes(std::move(submeshes));
    return mesh;
  }

 private:
  const CarBodyParams& _p;
  std::array<engine::Mesh, CarBodyModel::BodyPartCount> _parts;
  std::vector<engine::MeshWriter> _writers;
  float _nose = 0, _tail = 0;
};

std::shared_ptr<engine::Mesh> WheelMesh(float radius, float width, int spokes) {
  engine::Mesh tyre, rim;
  engine::MeshWriter t(tyre), r(rim);
  // Three rim segments per spoke, the first of them bright; no spokes is a plain disc.
  const int n = spokes > 0 ? std::max(12, spokes * 3) : 16;
  const float hw = width * 0.5f, rimRadius = radius * 0.64f;
  auto at = [&](float x, float rad, int k) {
    const float a = glm::two_pi<float>() * float(k) / float(n);
    return glm::vec3(x, std::sin(a) * rad, std::cos(a) * rad);
  };
  t.SetColor(kRubber);
  for (int k = 0; k < n; ++k) {
    const glm::vec3 mid = (at(0, radius, k) + at(0, radius, k + 1)) * 0.5f;
    t.FacingQuad(at(-hw, radius, k), at(hw, radius, k), at(hw, radius, k + 1), at(-hw, radius, k + 1), mid);
    // Sidewalls from the tread down to the rim, both sides.
    for (const float s : {-1.0f, 1.0f})
      t.FacingQuad(at(s * hw, radius, k), at(s * hw, radius, k + 1), at(s * hw, rimRadius, k + 1), at(s * hw, rimRadius, k),
                   {s, 0, 0});
  }
  // The rim sits a little inside the outer face, a hub at its centre, spokes between.
  r.SetColor(Color(0.75f, 0.76f, 0.78f));
  const float face = hw - 0.03f;
  for (int k = 0; k < n; ++k) {
    r.FacingQuad(at(face, rimRadius, k), at(face, rimRadius, k + 1), at(hw, rimRadius, k + 1), at(hw, rimRadius, k),
                 -(at(0, rimRadius, k) + at(0, rimRadius, k + 1)));
    r.SetColor(spokes <= 0 || k % 3 == 0 ? Color(0.75f, 0.76f, 0.78f) : Color(0.32f, 0.33f, 0.35f));
    r.FacingTriangle({face, 0, 0}, at(face, rimRadius, k), at(face, rimRadius, k + 1), {1, 0, 0});
    r.SetColor(Color(0.75f, 0.76f, 0.78f));
  }
  t.SetColor(Color(0.2f, 0.2f, 0.22f));
  for (int k = 0; k < n; ++k) t.FacingTriangle({-hw, 0, 0}, at(-hw, rimRadius, k), at(-hw, rimRadius, k + 1), {-1, 0, 0});
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->Append(tyre, glm::mat4(1.0f), Color::White(), 0);
  const auto tyreCount = static_cast<std::uint32_t>(mesh->Indices().size());
  mesh->Append(rim, glm::mat4(1.0f), Color::White(), 0);
  mesh->SetSubmeshes({{0, tyreCount}, {tyreCount, static_cast<std::uint32_t>(mesh->Indices().size()) - tyreCount}});
  return mesh;
}

}  // namespace

CarBodyModel CarBodyBuilder::Build(const CarBodyParams& params) {
  CarBodyModel model;
  BodyWriter writer(params);
  writer.LowerBody();
  writer.Cabin();
  writer.Details();
  model.body = writer.Merge();

  auto paint = engine::Material::Colored(Color::White());
  paint->Tint = params.color;
  paint->Smoothness = 0.7f;
  auto trim = engine::Material::Colored(Color::White());
  trim->Smoothness = 0.2f;
  auto glass = engine::Material::Glass(Color(0.12f, 0.16f, 0.2f, 0.62f));
  auto head = engine::Material::Colored(Color(0.95f, 0.95f, 0.9f));
  head->Emission = Color(1.0f, 0.96f, 0.85f);
  head->EmissionIntensity = 0.8f;
  auto tail = engine::Material::Colored(Color(0.7f, 0.05f, 0.05f));
  tail->Emission = Color(0.9f, 0.08f, 0.06f);
  tail->EmissionIntensity = 0.6f;
  model.bodyMaterials = {paint, trim, glass, head, tail};

  model.wheel = WheelMesh(params.wheelRadius, params.wheelWidth, 5);
  auto rubber = engine::Material::Colored(Color::White());
  rubber->Smoothness = 0.05f;
  auto rim = engine::Material::Colored(Color::White());
  rim->Smoothness = 0.8f;
  model.wheelMaterials = {rubber, rim};

  const float x = params.width * 0.5f - params.wheelWidth * 0.35f, z = params.wheelbase * 0.5f, y = params.wheelRadius;
  model.wheelPositions = {glm::vec3(-x, y, z), glm::vec3(x, y, z), glm::vec3(-x, y, -z), glm::vec3(x, y, -z)};
  return model;
}


std::shared_ptr<engine::Mesh> CarBodyBuilder::Wheel(float radius, float width, int spokes) {
  return WheelMesh(radius, width, spokes);
}

void CarBodyBuilder::FitWheelCollider(engine::GameObject& model, const engine::Mesh& wheel) {
  auto* hull = model.GetComponent<engine::MeshCollider>();
  if (!hull) {
    hull = model.AddComponent<engine::MeshCollider>();
    hull->SetEnabled(false);
  }
  hull->SetConvex(true);
  hull->SetMesh(wheel.Vertices(), wheel.Indices());
}

const CarBodyModel& CarBodyBuilder::Shared(const CarBodyParams& params) {
  static std::map<std::string, CarBodyModel> cache;
  const std::string key = params.id + "/" + std::to_string(params.length) + "/" + std::to_string(params.wheelbase) +
                          "/" + std::to_string(params.width) + "/" + std::to_string(params.height);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, Build(params)).first;
  return it->second;
}

engine::MeshRenderer* CarBodyBuilder::AddRenderer(engine::GameObject& parent, const std::string& name,
                                                  const std::shared_ptr<engine::Mesh>& mesh,
                                                  std::vector<std::shared_ptr<engine::Material>> materials) {
  engine::GameObject* object = parent.GetScene()->CreateObject(name, &parent.GetTransform());
  object->SetLayer(parent.Layer());
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(mesh);
  renderer->SetMaterials(std::move(materials));
  return renderer;
}

}  // namespace game
