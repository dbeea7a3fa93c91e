/*
 * Turns a CityPlan into a CityLayout: a street grid centred on the origin, a ring road around it,
 * blocks with their contents, outskirts, and named slots and routes. Run calls the steps in a
 * fixed order, and they all add to the one layout held in _city. Later steps read what earlier
 * ones left behind, such as the order of nodes and edges, the dirt blocks and the landmarks.
 * Random choices come from a single generator seeded by the plan, so adding, dropping or moving a
 * draw can change everything drawn after it.
 */
#include "game/city/CityGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace game {
namespace {

constexpr engine::Color kPalette[] = {
    {0.78f, 0.76f, 0.72f}, {0.62f, 0.64f, 0.68f}, {0.85f, 0.80f, 0.68f}, {0.66f, 0.36f, 0.28f},
    {0.42f, 0.55f, 0.68f}, {0.92f, 0.92f, 0.90f}, {0.55f, 0.50f, 0.46f}, {0.74f, 0.60f, 0.44f},
    {0.36f, 0.42f, 0.50f}, {0.86f, 0.72f, 0.55f},
};

// An instance serves one run: Run moves the layout out at the end, so a second call would start
// from a moved-from layout.
class Generator {
 public:
  explicit Generator(const CityPlan& plan) : _plan(plan), _rng(plan.seed) {
    _n = plan.gridLines;
    // Half the side of the square that the ring road's centre line follows; the road reaches half
    // its width to either side of it.
    _ring = plan.size * 0.5f - plan.ringInset;
  }

  CityLayout Run() {
    _city.size = _plan.size;
    _city.sidewalkWidth = _plan.sidewalkWidth;
    // Roads must come first: GridNode counts on the grid's nodes opening the node list, and
    // PlaceCurrency on the grid's edges opening the edge list.
    BuildRoads();
    BuildBlocks();
    BuildOutskirts();
    // Needs _dirtBlocks, which BuildBlocks fills.
    PlaceRampsAndJumps();
    PlaceSpeedTraps();
    PlaceCurrency();
    PlaceRaces();
    PlaceSpawnAndTargets();
    // _city is a member, so a plain return would copy the whole layout.
    return std::move(_city);
  }

 private:
  // Centres the lines on zero: 5 lines with a pitch of 100 lie at -200, -100, 0, 100 and 200. The
  // index is not checked, so one past the grid still yields a coordinate.
  float Line(int i) const { return (float(i) - float(_n - 1) * 0.5f) * _plan.blockPitch; }
  bool IsAvenue(int i) const { return _plan.avenueEvery > 0 && i % _plan.avenueEvery == 1; }
  float WidthOf(int i) const { return IsAvenue(i) ? _plan.avenueWidth : _plan.streetWidth; }
  // Holds because BuildRoads adds the grid's nodes before any other, row by row: with 5 lines,
  // column 2 of row 1 is node 7.
  int GridNode(int i, int j) const { return j * _n + i; }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_rng); }
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }

  int AddNode(float x, float z) {
    _city.nodes.push_back({{x, z}});
    return int(_city.nodes.size()) - 1;
  }
  void AddEdge(int a, int b, RoadKind kind, float width) {
    // Speed traps, races and the spawn pass these lane counts to LanePoint as plain numbers, so a
    // change here has to be repeated there.
    const int lanes = kind == RoadKind::Highway ? 3 : kind == RoadKind::Avenue ? 2 : 1;
    _city.edges.push_back({a, b, kind, lanes, width});
  }

  void BuildRoads() {
    for (int j = 0; j < _n; ++j)
      for (int i = 0; i < _n; ++i) AddNode(Line(i), Line(j));
    for (int j = 0; j < _n; ++j) {
      // Each pass adds one piece along X in row j and one along Z in column j, so the grid's edges
      // alternate in direction and come to 2 * n * (n - 1).
      for (int i = 0; i + 1 < _n; ++i) {
        AddEdge(GridNode(i, j), GridNode(i + 1, j), IsAvenue(j) ? RoadKind::Avenue : RoadKind::Street, WidthOf(j));
        AddEdge(GridNode(j, i), GridNode(j, i + 1), IsAvenue(j) ? RoadKind::Avenue : RoadKind::Street, WidthOf(j));
      }
    }
    // The ring: corners plus a junction wherever an avenue runs out to it, walked anticlockwise.
    std::vector<glm::vec2> ring;
    // Adds a side's first corner and its avenue junctions; the last corner is left to the next
    // side. Sides walked towards lower coordinates need the avenues reversed, or the ring would
    // double back on itself.
    auto side = [&](glm::vec2 from, bool alongX, bool reverse) {
      ring.push_back(from);
      std::vector<int> avenues;
      for (int i = 0; i < _n; ++i)
        if (IsAvenue(i)) avenues.push_back(i);
      if (reverse) std::reverse(avenues.begin(), avenues.end());
      for (int i : avenues) ring.push_back(alongX ? glm::vec2(Line(i), from.y) : glm::vec2(from.x, Line(i)));
    };
    side({-_ring, -_ring}, true, false);   // south, west to east
    side({_ring, -_ring}, false, false);   // east, south to north
    side({_ring, _ring}, true, true);      // north, east to west
    side({-_ring, _ring}, false, true);    // west, north to south
    _ringFirst = int(_city.nodes.size());
    for (const auto& p : ring) AddNode(p.x, p.y);
    const int count = int(ring.size());
    // The modulo joins the last ring node to the first. Five avenues give 4 corners and 20
    // junctions, so 24 nodes and 24 edges.
    for (int k = 0; k < count; ++k)
      AddEdge(_ringFirst + k, _ringFirst + (k + 1) % count, RoadKind::Highway, _plan.ringWidth);
    // Avenues run out to the ring.
    for (int k = 0; k < count; ++k) {
      const glm::vec2 p = ring[k];
      if (std::abs(std::abs(p.x) - _ring) < 1e-3f && std::abs(std::abs(p.y) - _ring) < 1e-3f) continue;  // corner
      const bool onSouthOrNorth = std::abs(std::abs(p.y) - _ring) < 1e-3f;
      int gridNode = -1;
      for (int i = 0; i < _n; ++i) {
        // Joins the ring point to the near end of its avenue: row 0 on the south side, the last
        // row on the north, and columns likewise on the west and east.
        if (onSouthOrNorth && std::abs(Line(i) - p.x) < 1e-3f) gridNode = GridNode(i, p.y < 0 ? 0 : _n - 1);
        if (!onSouthOrNorth && std::abs(Line(i) - p.y) < 1e-3f) gridNode = GridNode(p.x < 0 ? 0 : _n - 1, i);
      }
      if (gridNode >= 0) AddEdge(gridNode, _ringFirst + k, RoadKind::Avenue, _plan.avenueWidth);
    }
  }

  template <class List>
  static bool Listed(const List& cells, int i, int j) {
    return std::any_of(cells.begin(), cells.end(), [&](const BlockCell& c) { return c.column == i && c.row == j; });
  }

  // Takes half of each bounding road off the pitch: with a pitch of 100, a 12 wide street on one
  // side and a 20 wide avenue on the other leave 84.
  Rect BlockRect(int i, int j) const {
    return {Line(i) + WidthOf(i) * 0.5f, Line(j) + WidthOf(j) * 0.5f, Line(i + 1) - WidthOf(i + 1) * 0.5f,
            Line(j + 1) - WidthOf(j + 1) * 0.5f};
  }

  void BuildBlocks() {
    int landmark = 0;
    for (int j = 0; j + 1 < _n; ++j) {
      for (int i = 0; i + 1 < _n; ++i) {
        const Rect block = BlockRect(i, j);
        // A cell in several lists takes the first match: dirt, park, plaza, then buildings. Dirt
        // leaves before the sidewalk is added, so it has no kerb.
        if (Listed(_plan.dirt, i, j)) {
          _city.ground.push_back({block, SurfaceKind::Dirt, 0.02f});
          _dirtBlocks.push_back(block);
          continue;
        }
        const float kerb = _plan.kerbHeight;
        _city.ground.push_back({block, SurfaceKind::Sidewalk, kerb});
        const Rect inner = block.Inset(_plan.sidewalkWidth);
        if (Listed(_plan.parks, i, j)) {
          // Just above the kerb, because CityGroundBuilder::Block takes a patch as the block's
          // inner part only if it is higher than the sidewalk.
          _city.ground.push_back({inner, SurfaceKind::Grass, kerb + 0.02f});
          ScatterTrees(inner.Inset(4), Pick(10, 16));
          _parkBlocks.push_back(inner);
        } else if (Listed(_plan.plazas, i, j)) {
          _city.ground.push_back({inner, SurfaceKind::Plaza, kerb + 0.02f});
          PlaceLandmark(landmark++, inner, kerb);
        } else {
          PlaceBuildings(inner);
        }
      }
    }
  }

  // The braces fix the order of the four draws from left to right, which plain function arguments
  // would not.
  void ScatterTrees(const Rect& area, int count) {
    for (int k = 0; k < count; ++k)
      _city.trees.push_back({{Uniform(area.minX, area.maxX), Uniform(area.minZ, area.maxZ)}, Uniform(5, 9),
                             Uniform(1.6f, 3.0f)});
  }

  void PlaceLandmark(int index, const Rect& area, float base) {
    const glm::vec2 c = area.Center();
    static const char* names[] = {"TvTower", "Stadium", "Arch", "Fountain"};
    const LandmarkKind kinds[] = {LandmarkKind::Tower, LandmarkKind::Stadium, LandmarkKind::Arch,
                                  LandmarkKind::Fountain};
    // Plazas take the four kinds in turn, in the row by row order of BuildBlocks; a fifth plaza
    // starts again with the first.
    const int k = index % 4;
    const glm::vec3 sizes[] = {{14, 180, 14}, {area.Width() * 0.8f, 22, area.Depth() * 0.8f}, {24, 30, 6}, {12, 4, 12}};
    _city.landmarks.push_back({names[k], kinds[k], {c.x, base, c.y}, sizes[k]});
  }

  void PlaceBuildings(const Rect& lotArea) {
    const glm::vec2 c = lotArea.Center();
    const bool downtown = glm::length(c) < _plan.downtownRadius;
    const int cols = Pick(1, 3), rows = Pick(1, 3);
    const float w = lotArea.Width() / float(cols), d = lotArea.Depth() / float(rows);
    for (int r = 0; r < rows; ++r) {
      for (int q = 0; q < cols; ++q) {
        Rect lot{lotArea.minX + w * float(q), lotArea.minZ + d * float(r), lotArea.minX + w * float(q + 1),
                 lotArea.minZ + d * float(r + 1)};
        lot = lot.Inset(Uniform(1.5f, 4.0f));
        // The margin is drawn before this test, so a lot that is dropped still uses up a draw.
        if (lot.Width() < 8 || lot.Depth() < 8) continue;
        // Downtown towers are slimmer than their lots.
        if (downtown && Uniform(0, 1) < 0.5f) lot = lot.Inset(std::min(lot.Width(), lot.Depth()) * 0.12f);
        // 1 at the city's centre, falling to 0 at half the city's size. It goes by the block's
        // centre, so all lots of a block share it.
        const float closeness = 1.0f - std::min(1.0f, glm::length(c) / (_plan.size * 0.5f));
        // In a city 2000 wide, a block 250 from the centre has a closeness of 0.75: buildings
        // there are 50.25 to 137.5 high if it counts as downtown, else 21.5 to 35.5.
        const float height = downtown ? Uniform(30, 70) + 90 * closeness * Uniform(0.3f, 1.0f) : Uniform(8, 22) + 18 * closeness;
        const engine::Color color = kPalette[Pick(0, int(std::size(kPalette)) - 1)];
        _city.buildings.push_back({lot, height, color, Pick(0, 3)});
      }
    }
  }

  void BuildOutskirts() {
    const float innerEdge = Line(_n - 1) + WidthOf(_n - 1) * 0.5f;
    const float ringEdge = _ring - _plan.ringWidth * 0.5f;
    if (_plan.sandEast) {
      // The beach stops short of the avenues that cross it to the ring.
      float from = -ringEdge;
      // Runs one pass beyond the last line to close the stretch between the last avenue and the
      // ring. Without avenues that pass lays the beach in one piece.
      for (int i = 0; i <= _n; ++i) {
        const bool last = i == _n;
        if (!last && !IsAvenue(i)) continue;
        const float to = last ? ringEdge : Line(i) - _plan.avenueWidth * 0.5f;
        if (to - from > 4) _city.ground.push_back({{innerEdge + 2, from, ringEdge - 2, to}, SurfaceKind::Sand, 0.01f});
        if (!last) from = Line(i) + _plan.avenueWidth * 0.5f;
      }
    }
    // Trees along the north and west strips, clear of the avenue connectors.
    for (float t = -ringEdge + 20; t < ringEdge - 20; t += Uniform(18, 30)) {
      const float mid = (innerEdge + ringEdge) * 0.5f;
      if (!NearAvenue(t)) {
        _city.trees.push_back({{t, mid + Uniform(-8, 8)}, Uniform(6, 10), Uniform(2, 3.2f)});
        _city.trees.push_back({{-mid + Uniform(-8, 8), t}, Uniform(6, 10), Uniform(2, 3.2f)});
      }
    }
  }

  // Measured from the avenue's centre line, so beside the road itself the gap is half an avenue's
  // width plus 6.
  bool NearAvenue(float coordinate) const {
    for (int i = 0; i < _n; ++i)
      if (IsAvenue(i) && std::abs(Line(i) - coordinate) < _plan.avenueWidth + 6) return true;
    return false;
  }

  void AddSlot(std::string name, glm::vec3 position, float yaw) { _city.slots.push_back({std::move(name), position, yaw}); }

  void PlaceRampsAndJumps() {
    std::vector<Ramp> ramps;
    for (const Rect& block : _dirtBlocks) {
      const glm::vec2 c = block.Center();
      // The height of 0.02 matches the dirt patch from BuildBlocks, so the ramps stand on its
      // surface.
      ramps.push_back({{c.x - block.Width() * 0.25f, 0.02f, c.y}, 0, 7, 16, 2.6f});
      ramps.push_back({{c.x + block.Width() * 0.25f, 0.02f, c.y}, 180, 7, 16, 2.6f});
    }
    // More kickers on the north and west strips, facing along them.
    const float strip = (Line(_n - 1) + WidthOf(_n - 1) * 0.5f + _ring - _plan.ringWidth * 0.5f) * 0.5f;
    ramps.push_back({{-300, 0, strip}, 90, 8, 18, 3.0f});
    ramps.push_back({{-strip, 0, 300}, 180, 8, 18, 3.0f});
    ramps.push_back({{300, 0, strip}, 270, 8, 18, 3.0f});
    int jump = 0;
    for (const Ramp& ramp : ramps) {
      _city.ramps.push_back(ramp);
      // Every ramp goes into the layout, but only the first jumpPoints of them get a slot, those
      // on dirt blocks before those on the strips.
      if (jump < _plan.jumpPoints) {
        const float yaw = glm::radians(ramp.yawDegrees);
        // Yaw 0 points along +Z and 90 along +X, as in Yaw(). The slot lies half a ramp length
        // ahead of the ramp's position, at its full height.
        const glm::vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
        AddSlot(fmt::format("JumpPoint_{0}", ++jump), ramp.position + forward * (ramp.length * 0.5f) + glm::vec3(0, ramp.height, 0),
                ramp.yawDegrees);
      }
    }
  }

  // The centre of the innermost lane on the right when driving from a to b.
  glm::vec3 LanePoint(glm::vec2 a, glm::vec2 b, float t, float width, int lanesPerDirection = 1) const {
    const glm::vec2 dir = glm::normalize(b - a);
    const glm::vec2 right{dir.y, -dir.x};  // left-handed: facing +Z, right is +X
    // A direction has half the road, so a lane is width / (2 * lanes) wide and its middle lies
    // half of that off the centre line: 2 metres on a 24 metre road with 3 lanes each way. The two
    // ends must differ, or the direction cannot be normalized.
    const glm::vec2 p = a + (b - a) * t + right * (width / float(4 * lanesPerDirection));
    return {p.x, 0, p.y};
  }
  static float Yaw(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = b - a;
    // With x as the first argument the angle runs from +Z towards +X. Negative results are
    // wrapped, so a drive towards -X gives 270, not -90.
    float yaw = glm::degrees(std::atan2(d.x, d.y));
    return yaw < 0 ? yaw + 360 : yaw;
  }

  void PlaceSpeedTraps() {
    const float w = _plan.ringWidth;
    const std::pair<glm::vec2, glm::vec2> straights[] = {
        {{-_ring, -_ring}, {_ring, -_ring}},       // ring, south side, eastbound
        {{_ring, _ring}, {-_ring, _ring}},         // ring, north side, westbound
        {{Line(_n / 2), Line(1)}, {Line(_n / 2), Line(_n - 2)}},  // the central avenue, northbound
        {{Line(_n - 2), Line(_n / 2)}, {Line(1), Line(_n / 2)}},  // the cross avenue, westbound
    };
    // Width and lane count are chosen by index, the first two straights being on the ring, so the
    // order of the table matters.
    for (int k = 0; k < _plan.speedPoints && k < int(std::size(straights)); ++k) {
      const auto& [a, b] = straights[k];
      AddSlot(fmt::format("SpeedPoint_{0}", k + 1), LanePoint(a, b, 0.62f, k < 2 ? w : _plan.avenueWidth, k < 2 ? 3 : 2),
              Yaw(a, b));
    }
  }

  void PlaceCurrency() {
    // Spread over the grid's edges with a stride that walks across the city.
    const int gridEdges = 2 * _n * (_n - 1);
    for (int k = 0; k < _plan.currencyPoints; ++k) {
      // With 19 lines there are 684 edges and the picks start 31, 128, 225. 97 and 684 share no
      // factor, so no edge repeats until all have been used. Fewer than two grid lines would make
      // this a modulo by zero.
      const int e = (k * 97 + 31) % gridEdges;
      const RoadEdge& edge = _city.edges[std::size_t(e)];
      const glm::vec2 a = _city.nodes[std::size_t(edge.from)].position, b = _city.nodes[std::size_t(edge.to)].position;
      AddSlot(fmt::format("CurrencyPoint_{0}", k + 1),
              LanePoint(a, b, 0.5f, edge.width, edge.lanesPerDirection) + glm::vec3(0, 1, 0), Yaw(a, b));
    }
  }

  void AddLoop(const std::string& name, std::vector<glm::vec2> corners, float width, int lanes) {
    Route route{name, {}, true};
    for (std::size_t k = 0; k < corners.size(); ++k) {
      const glm::vec2 a = corners[k], b = corners[(k + 1) % corners.size()];
      // Waypoints sit in the middle of equal steps, so none falls on a corner: a 400 metre leg
      // gets 3, at 1/6, 1/2 and 5/6 of its length. Legs under 120 metres still get one.
      const int steps = std::max(1, int(glm::length(b - a) / 120.0f));
      for (int s = 0; s < steps; ++s)
        route.waypoints.push_back(LanePoint(a, b, (float(s) + 0.5f) / float(steps), width, lanes));
    }
    // Each leg yields at least one waypoint, so any loop of two or more corners has the second one
    // read here.
    const glm::vec3 first = route.waypoints.front(), second = route.waypoints[1];
    AddSlot(name, first, Yaw({first.x, first.z}, {second.x, second.z}));
    _city.routes.push_back(std::move(route));
  }

  // Anticlockwise, like the ring, so the right-hand lanes run along the outside of the loop.
  std::vector<glm::vec2> Rectangle(int i0, int j0, int i1, int j1) const {
    return {{Line(i0), Line(j0)}, {Line(i1), Line(j0)}, {Line(i1), Line(j1)}, {Line(i0), Line(j1)}};
  }

  // The rectangles are given as line indices up to 17, so they need a grid of at least 18 lines to
  // stay on its roads.
  void PlaceRaces() {
    const float avenue = _plan.avenueWidth;
    const std::vector<std::vector<glm::vec2>> timeLoops = {
        Rectangle(1, 1, 5, 5), Rectangle(9, 9, 17, 13),
        {{-_ring, -_ring}, {_ring, -_ring}, {_ring, _ring}, {-_ring, _ring}}};
    for (int k = 0; k < _plan.timeRaces && k < int(timeLoops.size()); ++k)
      AddLoop(fmt::format("TimeRace_{0}", k + 1), timeLoops[std::size_t(k)], k == 2 ? _plan.ringWidth : avenue,
              k == 2 ? 3 : 2);
    const std::vector<std::vector<glm::vec2>> botLoops = {Rectangle(5, 9, 13, 17), Rectangle(1, 13, 9, 17),
                                                          Rectangle(13, 1, 17, 9)};
    for (int k = 0; k < _plan.botRaces && k < int(botLoops.size()); ++k)
      AddLoop(fmt::format("BotRace_{0}", k + 1), botLoops[std::size_t(k)], avenue, 2);
  }

  void PlaceSpawnAndTargets() {
    const float x = Line(_n / 2);
    // Halfway along the road piece that leads up to the middle row, in the lane that runs towards
    // +Z, which is why the yaw is 0.
    AddSlot("Spawn", LanePoint({x, Line(_n / 2 - 1)}, {x, Line(_n / 2)}, 0.5f, WidthOf(_n / 2), IsAvenue(_n / 2) ? 2 : 1), 0);
    for (const Landmark& l : _city.landmarks) AddSlot("Target_" + l.name, l.position, 0);
  }

  // A reference, so the plan must outlive the generator; Generate ensures this by using it within
  // one expression.
  const CityPlan& _plan;
  std::mt19937 _rng;
  int _n = 0;
  float _ring = 0;
  int _ringFirst = 0;
  CityLayout _city;
  std::vector<Rect> _dirtBlocks, _parkBlocks;
};

}  // namespace

CityLayout CityGenerator::Generate(const CityPlan& plan) { return Generator(plan).Run(); }

}  // namespace game
