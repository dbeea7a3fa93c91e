#pragma once
// The lines a car body is lofted along, worked out once from its record and
// style: heights and widths of the lower body at any point along the car,
// the wheel arches cut into it, and the glasshouse above the belt with its
// windscreen, roof and rear window. Lengths as in CarBodyParams.
#include <vector>

#include "game/presentation/CarBodyParams.hpp"

namespace game {

class CarBodyShape {
 public:
  CarBodyShape(const CarBodyParams& params, float maxStationGap, int archSegments);

  const CarBodyParams& Params() const { return _p; }
  float HalfLength() const { return _halfLength; }
  float HalfWidth() const { return _halfWidth; }

  // Stations along the car (nose last) where the lower body and the glasshouse change shape.
  const std::vector<float>& LowerStations() const { return _lower; }
  const std::vector<float>& GlassStations() const { return _glass; }

  // The lower body at z: its underside (raised by the arches and the lips at
  // the ends), the floor between the wheel wells, the top of the bonnet or
  // deck along the middle, the top of the flanks (raised over tall wheels)
  // and the half width.
  float Underside(float z) const;
  float Floor(float z) const;
  float Top(float z) const;
  float FlankTop(float z) const;
  float HalfWidthAt(float z) const;
  // Where the wheel wells' inner walls stand.
  float WellX() const { return _wellX; }
  float Track() const { return _track; }

  // The glasshouse: windscreen foot, roof front and back, rear window foot.
  float WindscreenFoot() const { return _zW; }
  float RoofFront() const { return _zF; }
  float RoofBack() const { return _zB; }
  float RearFoot() const { return _zR; }
  float GlassBase() const { return _glassBase; }
  // Height and half width of the glasshouse's upper edge at z.
  float GlassEdgeHeight(float z) const;
  float GlassEdgeHalfWidth(float z) const;
  // Whether the side strip at z is window (not a pillar).
  bool SideWindowAt(float z) const;
  // Whether the side strip at z is the black pillar between two doors.
  bool CentrePillarAt(float z) const;

 private:
  float ArchLift(float z) const;
  float EndLip(float z) const;

  CarBodyParams _p;
  float _halfLength, _halfWidth, _track, _wellX;
  float _zW, _zF, _zB, _zR, _glassBase, _glassTop;
  float _archHalf, _archHeight;
  float _sideWindowRear, _pillarZ;
  std::vector<float> _lower, _glass;
};

}  // namespace game
