/*
 * Describes a car body as heights and half widths that depend only on z. The constructor works out
 * the fixed marks (windscreen foot, roof ends, rear window foot, pillar, arches) and two rising
 * lists of stations at which the body should be sliced. The other methods read those marks and
 * blend between them, so a caller can ask for any z in any order.
 */
#include "game/presentation/CarBodyShape.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace game {
namespace {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// Eases from 0 to 1 with no slope at either end, so blended panels start and stop without a
// crease; 0.25 gives about 0.16.
float Smooth(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

float NoseDrop(CarBodyStyle style) {
  switch (style) {
    case CarBodyStyle::Suv: return 0.1f;
    case CarBodyStyle::Sports: return 0.2f;
    case CarBodyStyle::Super: return 0.24f;
    default: return 0.14f;
  }
}

float TailDrop(CarBodyStyle style) {
  switch (style) {
    case CarBodyStyle::Hatch:
    case CarBodyStyle::Suv: return 0.03f;
    case CarBodyStyle::Coupe: return 0.08f;
    default: return 0.06f;
  }
}

// The glasshouse's roof width over its base width.
float Tumblehome(CarBodyStyle style) {
  switch (style) {
    case CarBodyStyle::Suv: return 0.92f;
    case CarBodyStyle::Hatch: return 0.86f;
    default: return 0.8f;
  }
}

// How the rear window falls from the roof: 1 straight, more for a fastback's curve.
float RearFall(CarBodyStyle style) {
  switch (style) {
    case CarBodyStyle::Hatch:
    case CarBodyStyle::Suv: return 1.0f;
    case CarBodyStyle::Sedan: return 1.25f;
    default: return 1.7f;
  }
}

bool FourDoors(CarBodyStyle style) {
  return style == CarBodyStyle::Sedan || style == CarBodyStyle::Hatch || style == CarBodyStyle::Suv;
}

// Sorted, without near twins, and no gap wider than `maxGap`.
std::vector<float> Stations(std::vector<float> z, float from, float to, float maxGap) {
  for (float& s : z) s = std::clamp(s, from, to);
  std::sort(z.begin(), z.end());
  std::vector<float> out;
  for (const float s : z) {
    // Of points closer than 1 cm the lowest stays, which avoids sliver panels.
    if (!out.empty() && s - out.back() < 0.01f) continue;
    if (!out.empty()) {
      // A gap of 0.7 with a limit of 0.28 needs 3 steps, so 2 points are added, about 0.233 apart.
      // The limit must be above zero.
      const int extra = int(std::ceil((s - out.back()) / maxGap)) - 1;
      const float start = out.back(), step = (s - start) / float(extra + 1);
      for (int k = 1; k <= extra; ++k) out.push_back(start + step * float(k));
    }
    out.push_back(s);
  }
  return out;
}

}  // namespace

CarBodyShape::CarBodyShape(const CarBodyParams& params, float maxStationGap, int archSegments) : _p(params) {
  _halfLength = _p.length * 0.5f;
  _halfWidth = _p.width * 0.5f;
  const float L = _halfLength;
  // By default the tyre's outer side ends 1 cm inside the flank: 0.9 - 0.11 - 0.01 = 0.78 for the
  // default record.
  _track = _p.track > 0 ? _p.track : _halfWidth - _p.wheelWidth * 0.5f - 0.01f;
  // The well's inner wall stands 5 cm inside the tyre, but at least 12 cm in from the flank when a
  // record sets a wide track.
  _wellX = std::min(_track - _p.wheelWidth * 0.5f - 0.05f, _halfWidth - 0.12f);
  const float archRadius = _p.wheelRadius * 1.1f + 0.04f;
  _archHalf = archRadius + 0.03f;
  // Measured from the underside, not the ground. The default record gives 0.33 + 0.403 - 0.2 =
  // 0.533, so the arch peaks at 0.733, about 7 cm above the tyre.
  _archHeight = _p.wheelRadius + archRadius - _p.clearance;

  // The marks follow one another from nose to tail, each limited by the one before. For
  // "sedan_family" the windscreen foot is at 1.15, the rear window foot at -1.35 and the roof runs
  // from 0.4625 to -0.7875.
  _zW = std::clamp(L - _p.bonnetLength, -L + 0.5f, L - 0.3f);
  _zR = std::clamp(-L + _p.bootLength, -L + 0.15f, _zW - 0.5f);
  // When the roof is too long for the cabin, 20 cm are still kept for the sloping glass and the
  // roof gives way.
  const float glassRun = std::max(0.2f, _zW - _zR - _p.roofLength);
  _zF = _zW - glassRun * _p.windscreenShare;
  _zB = std::max(_zR + 0.1f, _zF - _p.roofLength);
  _glassBase = _halfWidth * 0.9f;
  _glassTop = _glassBase * Tumblehome(_p.style);
  const float rearGlass = _zB - _zR;
  switch (_p.style) {
    case CarBodyStyle::Hatch:
    case CarBodyStyle::Suv: _sideWindowRear = _zR + 0.12f; break;
    case CarBodyStyle::Sedan: _sideWindowRear = _zB - rearGlass * 0.3f; break;
    default: _sideWindowRear = _zB - rearGlass * 0.45f; break;
  }
  const float doorFront = _p.wheelbase * 0.5f - _p.wheelRadius - 0.08f;
  const float doorRear = -_p.wheelbase * 0.5f + _p.wheelRadius + 0.12f;
  // The clamp keeps the pillar under the roof and needs a roof at least 0.3 long, since its lower
  // bound must not exceed the upper.
  _pillarZ = std::clamp((doorFront + doorRear) * 0.5f + 0.1f, _zB + 0.15f, _zF - 0.15f);

  std::vector<float> lower = {-L, L, _zW, _zR};
  // Extra slices near both ends, where the body curves most.
  for (const float d : {0.04f, 0.1f, 0.18f, 0.3f, 0.45f}) lower.insert(lower.end(), {L - d, -L + d});
  for (const float axle : {_p.wheelbase * 0.5f, -_p.wheelbase * 0.5f})
    for (int k = 0; k <= archSegments; ++k)
      lower.push_back(axle - _archHalf * std::cos(glm::pi<float>() * float(k) / float(archSegments)));
  _lower = Stations(std::move(lower), -L, L, maxStationGap);

  std::vector<float> glass = {_zR, _zB, _zF, _zW, _sideWindowRear};
  const int slopeSteps = maxStationGap > 0.4f ? 2 : 4;
  for (int k = 1; k < slopeSteps; ++k) {
    const float t = float(k) / float(slopeSteps);
    glass.insert(glass.end(), {_zF + (_zW - _zF) * t, _zR + (_zB - _zR) * t});
  }
  // Slicing at both edges of the pillar gives it a strip of its own, whose middle then passes
  // CentrePillarAt.
  if (FourDoors(_p.style)) glass.insert(glass.end(), {_pillarZ - 0.045f, _pillarZ + 0.045f});
  _glass = Stations(std::move(glass), _zR, _zW, maxStationGap);
}

float CarBodyShape::ArchLift(float z) const {
  float lift = 0;
  for (const float axle : {_p.wheelbase * 0.5f, -_p.wheelbase * 0.5f}) {
    const float u = std::abs(z - axle) / _archHalf;
    // A curve squarer than an ellipse: full height over the axle, still about 0.925 of it halfway
    // out, and 0 at the arch's end.
    if (u < 1) lift = std::max(lift, _archHeight * std::pow(1 - std::pow(u, 2.5f), 1 / 2.5f));
  }
  return lift;
}

float CarBodyShape::EndLip(float z) const {
  const float L = _halfLength;
  return 0.12f * Smooth((z - (L - 0.32f)) / 0.32f) + 0.14f * Smooth(((-L + 0.32f) - z) / 0.32f);
}

// The larger of the two wins, so a lip and an arch that overlap do not add up. Floor leaves out
// the arch, and the difference between them is the depth of the wheel well.
float CarBodyShape::Underside(float z) const { return _p.clearance + std::max(EndLip(z), ArchLift(z)); }
float CarBodyShape::Floor(float z) const { return _p.clearance + EndLip(z); }

// Level at the belt between the two window feet, then falling toward each end with an extra
// rounding over the last 14 cm. The nose of "sedan_family" ends at 0.95 - 0.14 - 0.07 = 0.74.
float CarBodyShape::Top(float z) const {
  const float L = _halfLength, belt = _p.beltHeight;
  if (z >= _zW) {
    const float t = Clamp01((z - _zW) / std::max(L - _zW, 1e-3f));
    return belt - NoseDrop(_p.style) * std::pow(t, 1.6f) - 0.07f * Smooth((z - (L - 0.14f)) / 0.14f);
  }
  if (z <= _zR) {
    const float t = Clamp01((_zR - z) / std::max(_zR + L, 1e-3f));
    return belt - TailDrop(_p.style) * std::pow(t, 1.5f) - 0.06f * Smooth(((-L + 0.14f) - z) / 0.14f);
  }
  return belt;
}

// Keeps 7 cm of metal above the arch. On "super_hyper" the arch peaks at 0.796, above the belt of
// 0.7, so the flank rises to 0.866 there and forms a wing higher than the bonnet.
float CarBodyShape::FlankTop(float z) const { return std::max(Top(z), _p.clearance + ArchLift(z) + 0.07f); }

float CarBodyShape::HalfWidthAt(float z) const {
  const float L = _halfLength;
  const float front = Clamp01((z - (L - 0.5f)) / 0.5f), rear = Clamp01(((-L + 0.5f) - z) / 0.5f);
  // Narrows by up to 10% at the nose and 8% at the tail, over the last half metre.
  float half = _halfWidth * (1 - 0.1f * front * front - 0.08f * rear * rear);
  if (_p.style == CarBodyStyle::Sports || _p.style == CarBodyStyle::Super) {
    // Haunches: the flanks swell over the wheels.
    for (const float axle : {_p.wheelbase * 0.5f, -_p.wheelbase * 0.5f}) {
      const float u = std::min(1.0f, std::abs(z - axle) / (_archHalf * 1.6f));
      const float c = std::cos(u * glm::half_pi<float>());
      half += 0.025f * c * c;
    }
  }
  return half;
}

float CarBodyShape::GlassEdgeHeight(float z) const {
  const float belt = _p.beltHeight, roof = _p.height;
  if (z >= _zF) {
    const float s = Clamp01((_zW - z) / std::max(_zW - _zF, 1e-3f));
    // Rises fastest at the foot and levels out into the roof; both slopes meet the roof height
    // exactly, so there is no step.
    return belt + (roof - belt) * (1 - std::pow(1 - s, 1.5f));
  }
  if (z <= _zB) {
    const float s = Clamp01((_zB - z) / std::max(_zB - _zR, 1e-3f));
    return roof - (roof - belt) * std::pow(s, RearFall(_p.style));
  }
  return roof + 0.015f * std::sin(glm::pi<float>() * (_zF - z) / std::max(_zF - _zB, 1e-3f));
}

float CarBodyShape::GlassEdgeHalfWidth(float z) const {
  if (z >= _zF) return _glassBase + (_glassTop - _glassBase) * std::pow(Clamp01((_zW - z) / std::max(_zW - _zF, 1e-3f)), 0.7f);
  if (z <= _zB) return _glassBase + (_glassTop - _glassBase) * std::pow(Clamp01((z - _zR) / std::max(_zB - _zR, 1e-3f)), 0.7f);
  return _glassTop;
}

bool CarBodyShape::CentrePillarAt(float z) const { return FourDoors(_p.style) && std::abs(z - _pillarZ) < 0.045f; }

// Stops 3 cm short of the windscreen foot and leaves out the pillar, so its strip can be drawn as
// trim.
bool CarBodyShape::SideWindowAt(float z) const { return z < _zW - 0.03f && z > _sideWindowRear && !CentrePillarAt(z); }

}  // namespace game
