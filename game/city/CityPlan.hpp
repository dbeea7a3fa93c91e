#pragma once
// The layout file (content/city/layout.json): the few numbers the city grows from.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Archive.hpp"

namespace game {

struct BlockCell {
  int column = 0, row = 0;
  void Visit(engine::Archive& a) {
    a.Field("column", column);
    a.Field("row", row);
  }
};

struct CityPlan {
  std::uint32_t seed = 1;
  float size = 2400;          // side of the square city, metres
  int gridLines = 19;         // streets per axis inside the ring
  float blockPitch = 120;     // street centre to street centre
  int avenueEvery = 4;        // every n-th line is an avenue (from line 1)
  float streetWidth = 10;     // one lane each way
  float avenueWidth = 16;     // two lanes each way
  float ringWidth = 24;       // three lanes each way
  float ringInset = 50;       // ring centre line from the city edge
  float sidewalkWidth = 3.5f;
  float kerbHeight = 0.12f;
  float downtownRadius = 420; // towers inside, low-rise outside
  std::vector<BlockCell> parks;
  std::vector<BlockCell> plazas;
  std::vector<BlockCell> dirt;  // the off-road area
  bool sandEast = true;         // the strip between the grid and the ring on the east is a beach
  int currencyPoints = 12, jumpPoints = 4, speedPoints = 4, timeRaces = 3, botRaces = 3;

  void Visit(engine::Archive& a);
  static bool Load(const std::string& relativePath, CityPlan& plan);
};

}  // namespace game
