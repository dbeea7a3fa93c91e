/*
 * Turns a body record into meshes and materials. Build drives a BodyWriter, which asks
 * CarBodyShape for heights and widths along the car, writes panels, glass, lamps and plates into
 * one mesh per body part, and merges them last into submeshes. Those line up by index with the
 * material list, so the part order ties both together. Shared keeps finished models in a lasting
 * cache under ShapeKey, while the smaller helpers serve wheels, plates and child renderers.
 */
#include "game/presentation/CarBodyBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/MeshWriter.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/presentation/CarBodyShape.hpp"
#include "game/presentation/CarWheelMesh.hpp"
#include "game/presentation/LoftedSurface.hpp"
#include "game/presentation/NumberPlate.hpp"

namespace game {
namespace {

using engine::Color;
using Part = CarBodyModel::BodyPart;

constexpr Color kTrimBlack{0.07f, 0.07f, 0.08f};
constexpr float kPlateWidth = 0.52f, kPlateHeight = 0.13f;

// How finely the body is cut. The station gap also steers CarBodyShape: above 0.4 it splits the
// sloping glass into 2 steps instead of 4, so Light gets the coarser windows too.
struct DetailNumbers {
  float maxStationGap;
  int archSegments, wheelSegments;
  bool mirrors;
};

DetailNumbers NumbersOf(CarBodyDetail detail) {
  return detail == CarBodyDetail::Full ? DetailNumbers{0.28f, 10, 22, true} : DetailNumbers{0.6f, 5, 12, false};
}

glm::vec3 Mirrored(glm::vec3 p) { return {-p.x, p.y, p.z}; }

// Left side bottom to top, the middle, then the right side top to bottom.
std::vector<glm::vec3> Ring(const std::vector<glm::vec3>& rightSide, const glm::vec3& middle) {
  // With n points on the right side the ring has 2n + 1, so n = 4 gives 9 points and 8 strips
  // between them. Callers that pick parts by strip number rely on this order.
  std::vector<glm::vec3> ring;
  for (const auto& p : rightSide) ring.push_back(Mirrored(p));
  ring.push_back(middle);
  for (auto it = rightSide.rbegin(); it != rightSide.rend(); ++it) ring.push_back(*it);
  return ring;
}

// Collects the geometry of one body. The section methods may add to the same part meshes in turn,
// and Merge must come after them because it copies what has been written so far.
class BodyWriter {
 public:
  BodyWriter(const CarBodyParams& p, const DetailNumbers& numbers)
      : _p(p), _shape(p, numbers.maxStationGap, numbers.archSegments), _numbers(numbers) {
    // One writer per part mesh, in BodyPart order, so that Into can use the part as the index.
    for (auto& part : _parts) _writers.emplace_back(part);
  }

  engine::MeshWriter& Into(Part part, Color color) {
    engine::MeshWriter& w = _writers[std::size_t(part)];
    // The colour is set at each fetch because a part's writer is shared by many panels and would
    // otherwise keep the colour of its last user.
    w.SetColor(color);
    return w;
  }

  // The painted shell from sill to sill, the dark underside with its wheel wells, and both end faces.
  void LowerBody() {
    // One cross-section per station for each surface. Every row must have the same number of
    // points for the rows to be joined: 13 in the shell, 6 in the underside.
    std::vector<std::vector<glm::vec3>> shell, under;
    for (const float z : _shape.LowerStations()) {
      const auto right = LowerSide(z);
      shell.push_back(Ring(right, {0, _shape.Top(z) + 0.03f, z}));
      // Between the wheels the underside and the floor are equally high, so the upright walls at
      // the well's edges shrink to nothing. Over a wheel the underside rises with the arch while
      // the floor stays low, and the walls appear. The outer points reuse right[0], so the shell
      // and the underside share the sill edge without a gap.
      const float bottom = _shape.Underside(z), well = _shape.WellX();
      under.push_back({Mirrored(right[0]), {-well, bottom, z}, {-well, _shape.Floor(z), z}, {well, _shape.Floor(z), z},
                       {well, bottom, z}, right[0]});
    }
    auto colorOf = [](int part) { return part == Part::Trim ? kTrimBlack : Color::White(); };
    LoftedSurface(shell).Write(_parts, (_p.clearance + _p.beltHeight) * 0.5f,
                               [](std::size_t, std::size_t) { return int(Part::Paint); }, colorOf);
    LoftedSurface(under).Write(_parts, _p.beltHeight + 0.6f, [](std::size_t, std::size_t) { return int(Part::Trim); },
                               colorOf);
    // Stations run from tail to nose, so the last row is the front face, looking toward +Z, and
    // the first row is the rear face.
    for (const auto& [rows, out] : {std::pair{&shell.back(), 1.0f}, std::pair{&shell.front(), -1.0f}}) {
      const float z = rows->front().z, well = _shape.WellX(), floor = _shape.Floor(z);
      std::vector<glm::vec3> outline = *rows;
      outline.insert(outline.end(), {{well, floor, z}, {-well, floor, z}});
      const glm::vec3 centre{0, (floor + _shape.Top(z)) * 0.5f, z};
      engine::MeshWriter& w = Into(Part::Paint, Color::White());
      // A fan of triangles around the centre; the modulo joins the last floor corner back to the
      // left sill.
      for (std::size_t k = 0; k < outline.size(); ++k)
        w.FacingTriangle(centre, outline[k], outline[(k + 1) % outline.size()], {0, 0, out});
    }
  }

  // Windscreen, side windows between the pillars, roof and rear window.
  void Glasshouse() {
    std::vector<std::vector<glm::vec3>> rows;
    const auto& stations = _shape.GlassStations();
    for (const float z : stations) {
      // The foot sits 1 cm below the body's top line, so that the glass starts inside the shell
      // and leaves no slit.
      const float base = _shape.GlassBase(), foot = _shape.Top(z) - 0.01f;
      const float h = _shape.GlassEdgeHeight(z), e = _shape.GlassEdgeHalfWidth(z), crown = 0.035f;
      rows.push_back(Ring({{base, foot, z}, {e, h, z}, {e - 0.07f, h + crown * 0.3f, z}, {e * 0.5f, h + crown * 0.8f, z}},
                          {0, h + crown, z}));
    }
    const float front = _shape.RoofFront(), back = _shape.RoofBack();
    const CarBodyShape& shape = _shape;
    // Chooses the part for the patch between two stations and two ring points. Testing halfway
    // between the stations keeps the answer clear of the edges, where the part changes. Strips 0
    // and 7 are the sides, 1 and 6 the narrow painted rails beside the roof, and 2 to 5 the
    // middle: glass ahead of and behind the roof, paint on it.
    auto partOf = [&](std::size_t row, std::size_t column) {
      const float z = (stations[row] + stations[row + 1]) * 0.5f;
      if (column == 0 || column == 7)
        return int(shape.SideWindowAt(z) ? Part::Glass : shape.CentrePillarAt(z) ? Part::Trim : Part::Paint);
      if (column == 1 || column == 6) return int(Part::Paint);
      return int(z > front || z < back ? Part::Glass : Part::Paint);
    };
    LoftedSurface(rows).Write(_parts, _p.beltHeight, partOf,
                              [](int part) { return part == Part::Trim ? kTrimBlack : Color::White(); });
  }

  void Nose() {
    // The flat pieces are stacked a few millimetres ahead of the front face so they do not flicker
    // against it or each other: lamp surround at 2 mm, intake at 3, lamps and grille at 4, plate
    // at 6.
    const float L = _shape.HalfLength(), z = L + 0.004f, hw = _shape.HalfWidthAt(L);
    const float bottom = _shape.Underside(L), top = _shape.Top(L), height = top - bottom;
    const bool low = _p.style == CarBodyStyle::Sports || _p.style == CarBodyStyle::Super;
    // A low nose gets thin lamps. For "super_hyper" the face runs from 0.22 to 0.39, the formula
    // goes below zero and the clamp gives 0.045; for "sedan_family" it runs from 0.32 to 0.74 and
    // the clamp gives 0.1.
    const float lampHeight = std::clamp((height - 0.2f) * 0.6f, 0.045f, 0.1f);
    const float lampTop = top - 0.03f, lampLow = lampTop - lampHeight;
    const float plateLow = bottom + 0.03f, plateTop = plateLow + kPlateHeight;
    for (const float s : {-1.0f, 1.0f}) {
      Face(Into(Part::Trim, kTrimBlack), z - 0.002f, s * hw * 0.46f, s * hw * 0.9f, lampLow - 0.015f, lampTop + 0.01f, 1);
      Face(Into(Part::HeadLights, Color::White()), z, s * hw * 0.5f, s * hw * 0.86f, lampLow, lampTop, 1);
    }
    // A grille between the lamps where the plate leaves room, an intake below.
    if (lampLow - 0.02f > plateTop) Face(Into(Part::Trim, kTrimBlack), z, -hw * 0.4f, hw * 0.4f, lampLow, lampTop, 1);
    // The intake starts level with the plate's lower edge and must rise at least 2.5 cm above its
    // upper one to be drawn. "sedan_family" has the plate's top at 0.48 and the intake's at 0.52,
    // so it gets one; on "super_hyper" the lamps hold the intake to 0.285, under the plate's top
    // of 0.38, so it gets none.
    const float intakeTop = std::min(lampLow - 0.03f, plateTop + (low ? 0.08f : 0.04f));
    if (intakeTop - plateTop > 0.025f)
      Face(Into(Part::Trim, kTrimBlack), z - 0.001f, -hw * (low ? 0.8f : 0.55f), hw * (low ? 0.8f : 0.55f), plateLow,
           intakeTop, 1);
    Plate(z + 0.002f, plateLow, 1);
  }

  void Tail() {
    // Mirrors the layering of the nose: here a smaller z is further out, so the diffuser adds 1 mm
    // to sit behind the lamps and the plate takes 2 mm off to sit outside them.
    const float L = _shape.HalfLength(), z = -L - 0.004f, hw = _shape.HalfWidthAt(-L);
    const float bottom = _shape.Underside(-L), top = _shape.Top(-L);
    const bool bar = _p.style == CarBodyStyle::Sports || _p.style == CarBodyStyle::Super;
    const float lampTop = top - 0.03f, lampLow = lampTop - (bar ? 0.05f : 0.12f);
    if (bar) {
      Face(Into(Part::TailLights, Color::White()), z, -hw * 0.86f, hw * 0.86f, lampLow, lampTop, -1);
      Face(Into(Part::Trim, kTrimBlack), z + 0.001f, -hw * 0.7f, hw * 0.7f, bottom, bottom + 0.07f, -1);  // diffuser
    } else {
      for (const float s : {-1.0f, 1.0f})
        Face(Into(Part::TailLights, Color::White()), z, s * hw * 0.56f, s * hw * 0.88f, lampLow, lampTop, -1);
    }
    // The plate sits 12 cm above the lower edge unless that would bring it within 3 cm of the
    // lamps. "sedan_family" takes the first limit (0.46), "super_hyper" the second (0.34).
    Plate(z - 0.002f, std::min(lampLow - kPlateHeight - 0.03f, bottom + 0.12f), -1);
  }

  void Extras() {
    const float W = _shape.HalfWidth(), L = _shape.HalfLength(), belt = _p.beltHeight;
    const float base = _shape.GlassBase(), zW = _shape.WindscreenFoot();
    if (_numbers.mirrors)
      for (const float s : {-1.0f, 1.0f}) {
        // On the left side x0 is the larger of the two, hence the min and max that put the box
        // corners in order.
        const float x0 = s * (base - 0.02f), x1 = s * (base + 0.12f);
        Into(Part::Paint, Color::White()).Box({std::min(x0, x1), belt + 0.06f, zW - 0.2f}, {std::max(x0, x1), belt + 0.15f, zW - 0.1f});
        // The mirror's dark face lies 1 mm behind its housing and looks toward the tail.
        Face(Into(Part::Trim, kTrimBlack), zW - 0.201f, x0 + s * 0.015f, x1 - s * 0.01f, belt + 0.07f, belt + 0.14f, -1);
      }
    if (_p.style == CarBodyStyle::Suv) {
      const float y = _p.height + 0.03f, e = _shape.GlassEdgeHalfWidth(0.5f * (_shape.RoofFront() + _shape.RoofBack()));
      for (const float s : {-1.0f, 1.0f})
        Into(Part::Trim, kTrimBlack).Box({s * e * 0.8f - 0.025f, y, _shape.RoofBack() + 0.05f},
                                         {s * e * 0.8f + 0.025f, y + 0.05f, _shape.RoofFront() - 0.05f});
    }
    // Only spoiler geometry may follow this return; anything every car needs belongs above it.
    if (!_p.spoiler) return;
    if (_p.style == CarBodyStyle::Hatch) {
      // A lip over the rear window.
      const float zB = _shape.RoofBack(), e = _shape.GlassEdgeHalfWidth(zB), y = _shape.GlassEdgeHeight(zB);
      Into(Part::Paint, Color::White()).Box({-e, y + 0.01f, zB - 0.16f}, {e, y + 0.045f, zB + 0.04f});
      return;
    }
    // Other styles get a free-standing wing 20 cm above the deck. Its struts start 2 cm below the
    // deck line, so they show no gap on the curved panel.
    const float z = -L + 0.28f, deck = _shape.Top(z), y = deck + 0.2f;
    Into(Part::Paint, Color::White()).Box({-W * 0.86f, y, z - 0.18f}, {W * 0.86f, y + 0.05f, z + 0.14f}, true);
    for (const float s : {-1.0f, 1.0f})
      Into(Part::Trim, kTrimBlack).Box({s * W * 0.52f - 0.025f, deck - 0.02f, z - 0.05f}, {s * W * 0.52f + 0.025f, y, z + 0.05f});
  }

  std::shared_ptr<engine::Mesh> Merge() {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<engine::Submesh> submeshes;
    for (const engine::Mesh& part : _parts) {
      const auto first = static_cast<std::uint32_t>(mesh->Indices().size());
      mesh->Append(part, glm::mat4(1.0f), Color::White(), 0);
      // An entry is added even for a part without triangles, since skipping one would shift the
      // later parts onto the wrong materials. If paint holds 300 indices, its range is {0, 300}
      // and trim starts at 300.
      submeshes.push_back({first, static_cast<std::uint32_t>(mesh->Indices().size()) - first});
    }
    mesh->SetSubmeshes(std::move(submeshes));
    return mesh;
  }

  const CarBodyShape& Shape() const { return _shape; }

 private:
  // The right flank at z from the sill up to the edge of the bonnet or deck.
  std::vector<glm::vec3> LowerSide(float z) const {
    const float c = _p.clearance, bottom = _shape.Underside(z), flank = _shape.FlankTop(z), hw = _shape.HalfWidthAt(z);
    // Over a wheel the lower points are pushed up to the arch edge instead of being dropped, which
    // keeps six points at every station. With the default record the arch peaks at 0.733, so the
    // points at 0.29 and 0.5375 both move there while the one at 0.85 stays.
    auto above = [&](float y) { return std::max(y, bottom); };
    return {{hw - 0.005f, bottom, z},
            {hw - 0.005f, above(c + 0.09f), z},
            {hw + 0.008f, above(c + 0.45f * (flank - c)), z},
            {hw, above(flank - 0.1f), z},
            {hw - 0.05f, above(flank - 0.015f), z},
            {hw * 0.62f, _shape.Top(z) + 0.018f, z}};
  }

  // An upright rectangle across the car at z facing `out` (+1 forward, -1 back).
  static void Face(engine::MeshWriter& w, float z, float x0, float x1, float y0, float y1, float out) {
    w.FacingQuad({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {0, 0, out});
  }

  void Plate(float z, float low, float out) {
    const float x = kPlateWidth * 0.5f, high = low + kPlateHeight;
    // Seen from the front of the car, its left is the car's +X; from behind, -X.
    const float left = out > 0 ? x : -x, right = -left;
    engine::MeshWriter& w = Into(Part::Plate, Color::White());
    const glm::vec3 a{left, low, z}, b{left, high, z}, c{right, high, z}, d{right, low, z};
    // u runs from the viewer's left to right and v is 0 along the upper edge, so the text is not
    // mirrored on either end of the car.
    const glm::vec2 ua{0, 1}, ub{0, 0}, uc{1, 0}, ud{1, 1};
    // The corner order is picked by comparing the quad's normal with `out`; each corner keeps its
    // own texture coordinate whichever way round it goes.
    if (glm::dot(glm::cross(b - a, c - a), glm::vec3(0, 0, out)) >= 0)
      w.Quad(a, b, c, d, ua, ub, uc, ud);
    else
      w.Quad(d, c, b, a, ud, uc, ub, ua);
  }

  // Held by reference, so the record must outlive the writer.
  const CarBodyParams& _p;
  CarBodyShape _shape;
  DetailNumbers _numbers;
  std::array<engine::Mesh, CarBodyModel::BodyPartCount> _parts;
  std::vector<engine::MeshWriter> _writers;
};

}  // namespace

// Builds a fresh, uncached model on each call; Shared is the way to reuse one.
CarBodyModel CarBodyBuilder::Build(const CarBodyParams& params, CarBodyDetail detail) {
  const DetailNumbers numbers = NumbersOf(detail);
  CarBodyModel model;
  BodyWriter writer(params, numbers);
  writer.LowerBody();
  writer.Glasshouse();
  writer.Nose();
  writer.Tail();
  writer.Extras();
  model.body = writer.Merge();

  auto paint = engine::Material::Colored(Color::White());
  paint->Tint = params.color;
  paint->Smoothness = 0.75f;
  // The material is white because the trim's black is already in the vertex colours.
  auto trim = engine::Material::Colored(Color::White());
  trim->Smoothness = 0.25f;
  // Opaque: nobody sits inside, and see-through glass shows the empty cabin.
  auto glass = engine::Material::Colored(Color(0.1f, 0.12f, 0.16f));
  glass->Smoothness = 0.95f;
  auto head = engine::Material::Colored(Color(0.95f, 0.95f, 0.9f));
  head->Emission = Color(1.0f, 0.96f, 0.85f);
  head->EmissionIntensity = 0.8f;
  auto tail = engine::Material::Colored(Color(0.7f, 0.05f, 0.05f));
  tail->Emission = Color(0.9f, 0.08f, 0.06f);
  tail->EmissionIntensity = 0.6f;
  // Must follow BodyPart order, the order in which Merge laid out the submeshes.
  model.bodyMaterials = {paint, trim, glass, head, tail, PlateMaterial(NumberPlate::TextOfCar(0))};

  model.wheel = CarWheelMesh::Build(params.wheelRadius, params.wheelWidth, numbers.wheelSegments);
  model.wheelMaterials = WheelMaterials(Color(0.75f, 0.76f, 0.78f));

  // At a height of one wheel radius the tyres just touch the ground at y = 0. The x comes from the
  // shape because a record with a track of 0 leaves it to be worked out there.
  const float x = writer.Shape().Track(), z = params.wheelbase * 0.5f, y = params.wheelRadius;
  model.wheelPositions = {glm::vec3(-x, y, z), glm::vec3(x, y, z), glm::vec3(-x, y, -z), glm::vec3(x, y, -z)};
  ShrinkToFit(*model.body);
  ShrinkToFit(*model.wheel);
  return model;
}

void CarBodyBuilder::ShrinkToFit(engine::Mesh& mesh) {
  mesh.EditVertices().shrink_to_fit();
  mesh.EditNormals().shrink_to_fit();
  mesh.EditColors().shrink_to_fit();
  mesh.EditUvs().shrink_to_fit();
  mesh.EditIndices().shrink_to_fit();
}

std::shared_ptr<engine::Mesh> CarBodyBuilder::Wheel(float radius, float width, int spokes) {
  // Uses the Full segment count whatever detail the car's body was built with.
  return CarWheelMesh::Build(radius, width, NumbersOf(CarBodyDetail::Full).wheelSegments, spokes);
}

std::vector<std::shared_ptr<engine::Material>> CarBodyBuilder::WheelMaterials(engine::Color rim) {
  auto rubber = engine::Material::Colored(Color::White());
  rubber->Smoothness = 0.05f;
  auto paint = engine::Material::Colored(rim);
  paint->Smoothness = 0.8f;
  return {rubber, paint};
}

void CarBodyBuilder::FitWheelCollider(engine::GameObject& model, const engine::Mesh& wheel) {
  auto* hull = model.GetComponent<engine::MeshCollider>();
  // Only a newly made collider is switched off. Calling this again for another wheel swaps the
  // hull but leaves the enabled state as it was, so a wheel already rolling keeps its collision.
  if (!hull) {
    hull = model.AddComponent<engine::MeshCollider>();
    hull->SetEnabled(false);
  }
  hull->SetConvex(true);
  hull->SetMesh(wheel.Vertices(), {});  // a hull needs only the points
}

// The id is part of the key, so two records with equal numbers but different ids do not share a
// model.
std::string CarBodyBuilder::ShapeKey(const CarBodyParams& params, CarBodyDetail detail) {
  std::string key = params.id;
  key.append("/").append(std::to_string(int(params.style)));
  // Any new field that alters the mesh has to join this list, or Shared would hand out the wrong
  // shape. to_string writes six decimals, so 4.6 becomes "4.600000" and smaller differences are
  // lost.
  for (float value : {params.length, params.width, params.height, params.wheelbase, params.bonnetLength,
                      params.bootLength, params.roofLength, params.windscreenShare, params.beltHeight,
                      params.clearance, params.wheelRadius, params.wheelWidth, params.track})
    key.append("/").append(std::to_string(value));
  if (params.spoiler) key.append("/spoiler");
  return key.append(detail == CarBodyDetail::Full ? "/full" : "/light");
}

// The paint is left out of the key, so the cached paint material has the colour of whichever car
// came first. Changing a material in the returned model changes it for every user of that model.
const CarBodyModel& CarBodyBuilder::Shared(const CarBodyParams& params, CarBodyDetail detail) {
  auto& cache = LastingState<std::map<std::string, CarBodyModel>>();
  const std::string key = ShapeKey(params, detail);
  auto it = cache.find(key);
  // Build runs only on a miss. A std::map does not move its entries when others are added, so
  // references returned earlier stay valid.
  if (it == cache.end()) it = cache.emplace(key, Build(params, detail)).first;
  return it->second;
}

std::shared_ptr<engine::Material> CarBodyBuilder::PlateMaterial(const std::string& text) {
  auto plate = engine::Material::Colored(Color::White());
  plate->MainTexture = NumberPlate::TextureOf(text);
  plate->Smoothness = 0.3f;
  return plate;
}

// The parent must already belong to a scene, which creates the child. The child takes over the
// parent's layer as it is now; a later change of layer is not passed on here.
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
