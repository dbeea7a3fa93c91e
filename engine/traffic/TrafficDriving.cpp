// How one traffic car drives each step: the car or stop line ahead, speed by
// the intelligent-driver model, passing on a free neighbouring lane, moving on
// along the graph and sitting on the ground.

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsBody.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/traffic/TrafficSystem.hpp"

namespace engine {

namespace {

// Limits both the search along the paths ahead and the gap at which a leader still affects
// acceleration.
constexpr float kLookAhead = 90.0f;
// A 3.25 m lane change takes 2.5 s at this rate.
constexpr float kLaneChangeRate = 1.3f;  // m/s sideways
constexpr float kProbeHeight = 0.7f;

glm::vec3 RightOf(const glm::vec3& heading) { return {heading.z, 0.0f, -heading.x}; }

}  // namespace

// Builds a rotation whose local +Z is `forward` flattened onto the plane across `up`, and whose
// local +Y is `up`. `up` need not be unit length but must not be zero; a `forward` parallel to it
// has no flat part left, so +Z stands in.
glm::quat FacingOf(const glm::vec3& forward, const glm::vec3& up) {
  const glm::vec3 u = glm::normalize(up);
  glm::vec3 f = forward - u * glm::dot(forward, u);
  if (glm::dot(f, f) < 1e-8f) f = glm::vec3(0, 0, 1);
  f = glm::normalize(f);
  const glm::vec3 r = glm::cross(u, f);
  return glm::quat_cast(glm::mat3(r, u, f));
}

// Gathers the limits ahead, turns the tightest into a speed and a distance, moves the car along
// the graph and then places its body. `dt` must be above zero because distances are divided by it
// to get speeds back. GatherObstacles has to run first, since the probing and placing here read
// its list.
void TrafficSystem::Drive(TrafficCar& car, float dt) {
  car.laneChangeCooldown = std::max(0.0f, car.laneChangeCooldown - dt);
  // Probe for the player and wrecks; often when near the target, where it matters.
  const glm::vec3 toTarget = _targetPosition - car.position;
  const bool near = _haveTarget && glm::dot(toTarget, toTarget) < 60.0f * 60.0f;
  // Far from the target a car casts one step in four, offset by its id to spread the cost. In
  // between, the last gap shrinks by the closing speed: at 10 m/s behind something doing 4 m/s,
  // 0.02 s takes off 0.12 m.
  if (near || (_step + car.id) % 4 == 0) ProbeObstacle(car);
  else car.obstacleGap -= std::max(0.0f, car.speed - car.obstacleSpeed) * dt;

  Leader leader = FindLeader(car);
  // The flag passes back through the queue from car to car, so those standing behind a red light
  // do not count as stuck. It is set afresh here, before StopLineLeader may add to it.
  car.waitingForSignal = leader.car && leader.car->waitingForSignal && leader.gap < 15.0f;
  const Leader stop = StopLineLeader(car);
  // The car ahead, the stop line and the probed obstacle all take the form of a Leader, and the
  // smallest gap wins.
  if (stop.gap < leader.gap) leader = stop;
  if (car.obstacleGap < leader.gap) leader = {car.obstacleGap, car.obstacleSpeed, nullptr};

  const TrafficPath& path = _graph->Path(car.path);
  float desired = path.speed * car.speedFactor;
  // Slow down in time for a tighter turn ahead.
  if (car.nextPath >= 0) {
    const float turn = _graph->Path(car.nextPath).speed;
    const float toEnd = std::max(0.0f, path.length - car.s);
    // The speed from which comfortable braking just reaches the turn's speed at the path's end.
    // With a turn at 5 m/s, 25 m to go and braking of 2 m/s², that is sqrt(25 + 100), about 11.2
    // m/s.
    desired = std::min(desired, std::sqrt(turn * turn + 2.0f * _options.comfortableBraking * toEnd));
  }
  const float a = Accelerate(car, desired, leader);
  car.speed = std::max(0.0f, car.speed + a * dt);
  float distance = car.speed * dt;
  // Never drive into what is ahead, whatever the model said.
  distance = std::min(distance, std::max(0.0f, leader.gap - 0.2f));
  // Keeps speed equal to the distance really covered, so the next step does not start from a speed
  // the car never had.
  if (distance < car.speed * dt) car.speed = distance / dt;

  // Remembered before the lane change and the advance, to tell afterwards whether the car moved at
  // all.
  const int pathBefore = car.path;
  const float sBefore = car.s;
  if (path.kind == PathKind::Lane) TryChangeLane(car, leader);
  Advance(car, distance);

  // Let go of the node once the car's tail has left it.
  if (car.heldMovement >= 0 && car.path != car.heldMovement &&
      (car.path != _graph->Path(car.heldMovement).outLane || car.s > car.halfLength * 2.0f + 1.0f)) {
    _intersections->Release(car.id, car.heldMovement);
    car.heldMovement = -1;
  }

  float lateralRate = 0.0f;
  if (car.lateral != 0.0f) {
    // The step is capped at what is left, so the offset lands on exactly zero; TryChangeLane and
    // the stillness test below compare with zero.
    const float step = std::min(std::abs(car.lateral), kLaneChangeRate * dt);
    lateralRate = (car.lateral > 0.0f ? -step : step) / dt;
    car.lateral += car.lateral > 0.0f ? -step : step;
  }
  Place(car, car.path == pathBefore && car.s == sBefore && lateralRate == 0.0f, lateralRate);
  UpdateStuck(car, dt);
}

// Puts the car on the ground and decides how its physics body follows. The first still step writes
// the final pose and marks the car resting; later still steps put the body to sleep and skip the
// rest.
void TrafficSystem::Place(TrafficCar& car, bool still, float lateralRate) {
  if (still && car.resting) {
    // Asleep only once its last move has been carried out by a step.
    if (!car.body->IsSleeping()) car.body->Sleep();
    return;
  }
  PlaceOnGround(car, lateralRate);
  ++car.moves;
  car.resting = still;
  // At least 1, so the remainder below never divides by zero; 1 turns the saving for far cars off.
  const int every = std::max(_options.farBodySteps, 1);
  const glm::vec3 reach(car.halfLength + _options.farReach);
  // Cars driving normally are not in the obstacle list, so ordinary traffic alongside does not
  // count as something near.
  if (every > 1 && !ObstacleWithin(car.position - reach, car.position + reach, LayerMask::All)) {
    // Far away, the body is refreshed once in `every` steps, staggered by id, while car.position
    // stays exact. A car coming to a halt is written at once, so its body does not rest at an old
    // place.
    car.bodyBehind = !still && (_step + car.id) % static_cast<std::uint64_t>(every) != 0;
    if (car.bodyBehind) {
      if (!car.body->IsSleeping()) car.body->Sleep();
      return;
    }
    car.body->SetPose(car.position, car.rotation);
    car.body->Sleep();
  } else if (std::exchange(car.bodyBehind, false)) {
    // Something has come near: the body catches up at once and glides from here on.
    car.body->SetPose(car.position, car.rotation);
  } else {
    car.body->MoveKinematic(car.position, car.rotation);
  }
}

// Free-road pull fades with the fourth power of v / v0 and is zero at the desired speed; a leader
// subtracts the squared ratio of wanted to actual gap. With a 2 m minimum gap, 1.5 s time gap and
// both cars at 10 m/s, the wanted gap is 17 m, so a real gap of 34 m takes off a quarter of the
// full acceleration.
float TrafficSystem::Accelerate(const TrafficCar& car, float desired, const Leader& leader) const {
  const float v = car.speed;
  const float v0 = std::max(desired, 0.1f);
  float a = _options.acceleration * (1.0f - std::pow(v / v0, 4.0f));
  if (leader.gap < kLookAhead) {
    const float dv = v - leader.speed;
    // A leader pulling away can make the bracket negative; the clamp keeps the wanted gap from
    // falling below the minimum.
    const float wanted = _options.minimumGap + std::max(0.0f, v * _options.timeGap +
                                                               v * dv / (2.0f * std::sqrt(_options.acceleration * _options.comfortableBraking)));
    // Overlapping cars give a zero or negative gap; the floor turns that into hard braking instead
    // of a division by zero.
    const float gap = std::max(leader.gap, 0.1f);
    a -= _options.acceleration * (wanted / gap) * (wanted / gap);
  }
  return std::clamp(a, -_options.maximumBraking, _options.acceleration);
}

// Relies on each path's list being sorted by rising `s`: the first car beyond this one is the
// nearest, and the front of a later path's list is its rearmost car. Gaps run from bumper to
// bumper. For a car 20 m before its lane's end, a 12 m movement and a car 10 m into the next lane,
// with half lengths of 2.25 m, the gap is 20 + 12 + 10 - 4.5 = 37.5 m.
TrafficSystem::Leader TrafficSystem::FindLeader(const TrafficCar& car) const {
  const auto& here = _onPath[static_cast<std::size_t>(car.path)];
  for (const TrafficCar* other : here)
    if (other != &car && other->s > car.s)
      return {other->s - car.s - other->halfLength - car.halfLength, other->speed, other};
  // Then the paths ahead: the chosen movement and the lane after it.
  float travelled = _graph->Path(car.path).length - car.s;
  int next = car.nextPath;
  for (int depth = 0; depth < 2 && next >= 0 && travelled < kLookAhead; ++depth) {
    const auto& list = _onPath[static_cast<std::size_t>(next)];
    if (!list.empty()) {
      const TrafficCar* other = list.front();
      return {travelled + other->s - other->halfLength - car.halfLength, other->speed, other};
    }
    const TrafficPath& p = _graph->Path(next);
    travelled += p.length;
    // The search ends after the out lane, because the movement beyond it has not been chosen yet.
    next = p.kind == PathKind::Movement ? p.next.front() : -1;
  }
  return {};
}

// Treats the stop line as a standing car until the node lets this car through; an empty Leader
// means the line does not hold it. Reserving happens here as a side effect, so this is more than a
// query.
TrafficSystem::Leader TrafficSystem::StopLineLeader(TrafficCar& car) {
  const TrafficPath& path = _graph->Path(car.path);
  if (path.kind != PathKind::Lane || car.nextPath < 0 || car.heldMovement == car.nextPath) return {};
  const float toLine = path.length - car.s - car.halfLength;
  const float v = car.speed;
  // Too far off to matter yet: at 14 m/s with comfortable braking of 2 m/s², asking starts 61 m
  // before the line.
  if (toLine > v * v / (2.0f * _options.comfortableBraking) + 12.0f) return {};
  // Only the first car of the queue asks.
  const auto& here = _onPath[static_cast<std::size_t>(car.path)];
  // The list's last car is the one nearest the line. The others brake for the line as well,
  // without asking for the node.
  if (!here.empty() && here.back() != &car) return {toLine, 0.0f, nullptr};
  const TrafficPath& movement = _graph->Path(car.nextPath);
  const float carLength = car.halfLength * 2.0f;
  // Room for this car after the node, beyond the ones from this lane already in it.
  const float ahead = static_cast<float>(_onPath[static_cast<std::size_t>(car.nextPath)].size() + 1) *
                      (carLength + _options.minimumGap + 2.0f);
  const bool room = LaneHasRoom(movement.outLane, 0.0f, 0.0f, ahead, car.id) &&
                    ClearOfObstacles(movement.outLane, 0.0f, 0.0f, carLength + _options.minimumGap, car.halfWidth);
  // True once even full braking could hardly stop the car before the line: at 12 m/s and 8 m/s²
  // that is within 9.5 m.
  const bool mustStop = toLine < v * v / (2.0f * _options.maximumBraking) + 0.5f;
  // `room` is tested first, so a car that could not leave the node does not reserve it and block
  // the crossing.
  if (room && _intersections->TryReserve(car.id, car.nextPath, mustStop && v > 3.0f,
                                         HigherPriorityApproaching(car.nextPath))) {
    car.heldMovement = car.nextPath;
    return {};
  }
  car.waitingForSignal = car.waitingForSignal || !_intersections->IsGreen(car.path);
  // Only a car at its line, with room beyond the node, is owed its turn.
  if (room && toLine < 3.0f && v < 0.5f) _intersections->Wait(car.id, car.nextPath);
  return {toLine, 0.0f, nullptr};
}

// Looks at the foremost car of each lane with a higher priority into the same node, and at that
// car only if its chosen movement conflicts with this one. At 12 m/s and 30 m from the line it
// arrives in 2.5 s, so it counts. Signal nodes ignore priority.
bool TrafficSystem::HigherPriorityApproaching(int movement) const {
  const TrafficPath& m = _graph->Path(movement);
  if (_graph->Nodes()[static_cast<std::size_t>(m.node)].control != NodeControl::Priority) return false;
  for (int lane : _graph->LanesInto(m.node)) {
    if (_graph->Path(lane).priority <= m.priority) continue;
    const auto& list = _onPath[static_cast<std::size_t>(lane)];
    if (list.empty()) continue;
    const TrafficCar* first = list.back();
    if (first->nextPath < 0 || !_graph->Conflict(movement, first->nextPath)) continue;
    const float toLine = _graph->Path(lane).length - first->s - first->halfLength;
    // A stopped one takes its turn by asking first; waiting for it could wait for ever.
    if (first->speed > 1.0f && toLine / first->speed < 3.0f) return true;
  }
  return false;
}

// `behind` and `ahead` are measured from `s`, so a caller adds its own half length; the other
// car's is added here. At s = 50 with 10 m behind and 16 m ahead, a car of half length 2.25 m
// blocks while its centre is between 37.75 and 68.25 m.
bool TrafficSystem::LaneHasRoom(int path, float s, float behind, float ahead, std::uint32_t except) const {
  for (const TrafficCar* other : _onPath[static_cast<std::size_t>(path)]) {
    if (other->id == except) continue;
    const float d = other->s - s;
    if (d > -behind - other->halfLength && d < ahead + other->halfLength) return false;
  }
  return true;
}

// Lays one straight box along the path's heading at the middle of the stretch: s = 50 with 10 m
// behind and 16 m ahead gives a middle of 53 m and covers 40 to 66 m. An empty obstacle mask
// switches the check off.
bool TrafficSystem::ClearOfObstacles(int path, float s, float behind, float ahead, float halfWidth) const {
  if (_options.obstacleMask == 0) return true;
  const float middle = std::clamp(s + (ahead - behind) * 0.5f, 0.0f, _graph->Path(path).length);
  const glm::vec3 centre = _graph->PointAt(path, middle) + glm::vec3(0, 1.0f, 0);
  const glm::vec3 half(halfWidth + 0.4f, 1.0f, (ahead + behind) * 0.5f);
  // The box turns about the vertical only: its bounds are within its flat diagonal.
  const float flat = std::sqrt(half.x * half.x + half.z * half.z);
  // The exact overlap query runs only if a gathered obstacle's bounds touch the box's.
  if (!ObstacleWithin(centre - glm::vec3(flat, half.y, flat), centre + glm::vec3(flat, half.y, flat), _options.obstacleMask))
    return true;
  const glm::quat facing = FacingOf(_graph->HeadingAt(path, middle), glm::vec3(0, 1, 0));
  QueryFilter filter;
  filter.layerMask = _options.obstacleMask;
  return _world.OverlapBox(centre, half, facing, filter).empty();
}

// Takes a snapshot of the moving bodies' bounds. Cars still driving are left out because they are
// followed through the path lists; wrecks stay in, as those lists do not describe where they
// really lie.
void TrafficSystem::GatherObstacles() {
  _obstacles.clear();
  _world.MovingBodyBounds({}, _bodyBounds);
  for (const auto& b : _bodyBounds) {
    const TrafficCar* car = FindByBody(b.body);
    if (!car || car->crashed) _obstacles.push_back({b.min, b.max, b.layers});
  }
}

// Bounds that just touch count as overlapping, and one shared layer bit is enough.
bool TrafficSystem::ObstacleWithin(const glm::vec3& min, const glm::vec3& max, std::uint32_t layers) const {
  for (const ObstacleBounds& o : _obstacles)
    if ((o.layers & layers) != 0 && o.min.x <= max.x && o.max.x >= min.x && o.min.y <= max.y && o.max.y >= min.y &&
        o.min.z <= max.z && o.max.z >= min.z)
      return true;
  return false;
}

// Passes a slow leader by moving the car to a neighbouring lane at once in the graph, while
// `lateral` keeps it where it was on the road. Drive then slides that offset away.
void TrafficSystem::TryChangeLane(TrafficCar& car, const Leader& leader) {
  const TrafficPath& path = _graph->Path(car.path);
  // A held movement starts from the present lane, and a car still sliding has no settled position
  // to measure a new offset from.
  if (car.laneChangeCooldown > 0.0f || car.heldMovement >= 0 || car.lateral != 0.0f) return;
  if (car.s < 8.0f || path.length - car.s < 40.0f) return;
  // On a 13.9 m/s lane the leader must be within 25 m and no faster than about 9.7 m/s.
  if (leader.gap > 25.0f || leader.speed > path.speed * 0.7f) return;
  for (int side : {path.left, path.right}) {
    if (side < 0) continue;
    const TrafficPath& other = _graph->Path(side);
    // Neighbouring lanes can differ in length, so the position is scaled: 50 m along 100 m becomes
    // 55 m along 110 m.
    const float s = std::clamp(car.s * other.length / path.length, 0.0f, other.length);
    // The space behind grows by one second of travel, for cars coming up faster: at 10 m/s and a
    // half length of 2.25 m, 20.25 m behind and 16.25 m ahead.
    if (!LaneHasRoom(side, s, car.halfLength + 8.0f + car.speed, car.halfLength + 14.0f, car.id)) continue;
    // The player's car is no traffic car: it has to be looked for.
    if (!ClearOfObstacles(side, s, car.halfLength + 6.0f + car.speed, car.halfLength + 10.0f, car.halfWidth)) continue;
    const glm::vec3 from = car.position;
    const glm::vec3 to = _graph->PointAt(side, s);
    // Signed along the new lane's RightOf, the same axis PlaceOnGround adds it back on, so the car
    // does not jump.
    const float lateral = glm::dot(glm::vec3(from.x - to.x, 0.0f, from.z - to.z), RightOf(_graph->HeadingAt(side, s)));
    auto& oldList = _onPath[static_cast<std::size_t>(car.path)];
    std::erase(oldList, &car);
    car.path = side;
    car.s = s;
    car.lateral = lateral;
    // The old choice was a movement out of the lane just left.
    car.nextPath = ChooseNext(side);
    auto& list = _onPath[static_cast<std::size_t>(side)];
    if (list.empty()) _touchedPaths.push_back(side);
    // `s` must already be the new one, since the insertion keeps the list in the order FindLeader
    // depends on.
    list.insert(std::upper_bound(list.begin(), list.end(), &car,
                                 [](const TrafficCar* a, const TrafficCar* b) { return a->s < b->s; }),
                &car);
    car.laneChangeCooldown = 6.0f;
    ++_stats.laneChanges;
    return;
  }
}

// Carries the remainder over each path end, looping because one step may cross a path shorter than
// the distance left. At 99.8 m of 100 m, moving 0.5 m ends 0.3 m into the next path. Where nothing
// follows, the car stops at the end.
void TrafficSystem::Advance(TrafficCar& car, float distance) {
  car.s += distance;
  while (car.s > _graph->Path(car.path).length) {
    if (car.nextPath < 0) {
      car.s = _graph->Path(car.path).length;
      car.speed = 0.0f;
      return;
    }
    car.s -= _graph->Path(car.path).length;
    car.path = car.nextPath;
    car.nextPath = ChooseNext(car.path);
  }
}

// Gives -1 at a dead end. With one straight, one left and one right movement the weights 2, 1, 1
// make straight on half of all picks.
int TrafficSystem::ChooseNext(int path) {
  const auto& next = _graph->Path(path).next;
  if (next.empty()) return -1;
  if (next.size() == 1) return next.front();
  // Mostly straight on, like real drivers.
  std::vector<float> weights;
  for (int n : next) weights.push_back(_graph->Path(n).turn == Turn::Straight ? 2.0f : 1.0f);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  return next[pick(_random)];
}

// Casts a sphere forward for things the path lists do not hold, leaving its gap and speed in the
// car for Drive to use over the next steps.
void TrafficSystem::ProbeObstacle(TrafficCar& car) {
  const glm::vec3 heading = car.rotation * glm::vec3(0, 0, 1);
  const glm::vec3 origin = car.position + heading * (car.halfLength + 0.1f) + glm::vec3(0, kProbeHeight, 0);
  QueryFilter filter;
  // The traffic layer is included so that crashed cars are seen; those still driving are sorted
  // out after the hit.
  filter.layerMask = _options.obstacleMask | LayerMask::Bit(_options.trafficLayer);
  filter.ignoreBody = car.body;
  RaycastHit hit;
  // Reset before the early returns, so a clear road wipes out an earlier obstacle.
  car.obstacleGap = 1e9f;
  car.obstacleSpeed = 0.0f;
  // A sphere nearly the car's width also sees a wreck or a car only partly in the lane.
  const float radius = car.halfWidth * 0.8f;
  const float reach = 8.0f + car.speed * 2.5f;
  // Starts one radius back, so the sphere's leading edge rather than its centre begins at the
  // car's front.
  const glm::vec3 start = origin - heading * radius, end = start + heading * reach;
  if (!ObstacleWithin(glm::min(start, end) - radius, glm::max(start, end) + radius, filter.layerMask)) return;
  if (!_world.SphereCast(start, radius, heading, hit, reach, filter)) return;
  const TrafficCar* other = FindByBody(hit.body);
  if (other && !other->crashed) return;  // followed along the lanes instead
  car.obstacleGap = hit.distance;
  // Only motion along the heading counts; something coming towards the car is treated as standing.
  if (hit.body) car.obstacleSpeed = std::max(0.0f, glm::dot(hit.body->Velocity(), heading));
}

// Fills a path's samples on demand. The two extra entries leave room for the sample after the last
// whole one: a path 3.5 spacings long gets five, and a car at its end blends numbers 3 and 4.
TrafficSystem::GroundSample TrafficSystem::GroundAt(int path, int index) {
  auto& samples = _ground[static_cast<std::size_t>(path)];
  if (samples.empty()) samples.assign(static_cast<std::size_t>(_graph->Path(path).length / kGroundSpacing) + 2, {});
  GroundSample& g = samples[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(samples.size()) - 1))];
  if (g.known) return g;
  // Marked before the cast, so a miss is remembered too and keeps the path's own height.
  g.known = true;
  const glm::vec3 at = _graph->PointAt(path, static_cast<float>(index) * kGroundSpacing);
  g.height = at.y;
  QueryFilter filter;
  filter.layerMask = _options.groundMask;
  RaycastHit hit;
  // Searches from 3 m above the path down to 5 m below it.
  if (_world.Raycast(at + glm::vec3(0, 3, 0), glm::vec3(0, -1, 0), hit, 8.0f, filter)) {
    g.height = hit.point.y;
    // Surfaces steeper than about 45 degrees give their height but do not tilt the car.
    if (hit.normal.y > 0.7f) g.up = hit.normal;
  }
  return g;
}

void TrafficSystem::PlaceOnGround(TrafficCar& car, float lateralRate) {
  const glm::vec3 heading = _graph->HeadingAt(car.path, car.s);
  const glm::vec3 right = RightOf(heading);
  glm::vec3 at = _graph->PointAt(car.path, car.s) + right * car.lateral;
  // The road does not move: its height along each path is cast once, a sample every few metres, and blended.
  const float k = car.s / kGroundSpacing;
  const int i = static_cast<int>(k);
  // At 2.25 spacings along, samples 2 and 3 are blended with a quarter of the way to the second.
  const GroundSample a = GroundAt(car.path, i), b = GroundAt(car.path, i + 1);
  const float t = k - static_cast<float>(i);
  at.y = a.height + (b.height - a.height) * t;
  const glm::vec3 up = glm::normalize(a.up + (b.up - a.up) * t);
  // Sideways motion while changing lanes turns the nose a little.
  const glm::vec3 facing = heading + right * (lateralRate / std::max(car.speed, 2.0f));
  car.position = at;
  car.rotation = FacingOf(facing, up);
}

// Times how long a car stands without a red light to explain it, counting each standstill once.
// Moving faster than 0.1 m/s or waiting for a signal starts the clock again.
void TrafficSystem::UpdateStuck(TrafficCar& car, float dt) {
  if (car.speed > 0.1f || car.waitingForSignal) {
    car.stationarySeconds = 0.0f;
    car.countedStuck = false;
    return;
  }
  car.stationarySeconds += dt;
  if (car.stationarySeconds > _options.stuckSeconds && !car.countedStuck) {
    car.countedStuck = true;
    ++_stats.stuck;
    log::Debug("[TrafficSystem::UpdateStuck] Car {0} has stood {1:.0f} s on path {2} at {3:.1f} of {4:.1f} (next {5}, holds {6}, obstacle {7:.1f} m)",
               car.id, car.stationarySeconds, car.path, car.s, _graph->Path(car.path).length, car.nextPath,
               car.heldMovement, car.obstacleGap);
    // What follows only logs why the node may be refusing the car: who holds it, who is in the out
    // lane and how each test answers now.
    if (car.nextPath >= 0 && _graph->Path(car.nextPath).kind == PathKind::Movement) {
      const TrafficPath& m = _graph->Path(car.nextPath);
      for (const auto& [holder, movement] : _intersections->Holders(m.node)) {
        const TrafficCar* h = nullptr;
        for (const auto& c : _cars)
          if (c->id == holder) h = c.get();
        log::Debug("[TrafficSystem::UpdateStuck]   node {0} held by {1} for {2} (crosses: {3}); it is on {4} at {5:.1f}, {6:.1f} m/s, stood {7:.0f} s",
                   m.node, holder, movement, _graph->Conflict(car.nextPath, movement), h ? h->path : -1, h ? h->s : 0.0f,
                   h ? h->speed : 0.0f, h ? h->stationarySeconds : 0.0f);
      }
      for (const TrafficCar* o : _onPath[static_cast<std::size_t>(m.outLane)])
        log::Debug("[TrafficSystem::UpdateStuck]   out lane {0}: car {1} at {2:.1f}, {3:.1f} m/s", m.outLane, o->id, o->s, o->speed);
      // Room is tested with fixed lengths of 10 m and 7 m, so it can differ from what
      // StopLineLeader found for this car.
      log::Debug("[TrafficSystem::UpdateStuck]   green {0}, priority traffic {1}, room {2}/{3}, cars in it {4}",
                 _intersections->IsGreen(car.path), HigherPriorityApproaching(car.nextPath),
                 LaneHasRoom(m.outLane, 0.0f, 0.0f, 10.0f, car.id), ClearOfObstacles(m.outLane, 0.0f, 0.0f, 7.0f, car.halfWidth),
                 _onPath[static_cast<std::size_t>(car.nextPath)].size());
    }
  }
}

}  // namespace engine
