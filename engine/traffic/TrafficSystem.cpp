/*
 * Runs the life of traffic cars inside the physics step: they are spawned out of view, indexed by
 * path, driven as kinematic bodies, and removed when far, wrecked or surplus. A contact with a
 * moving body that is no driving car turns a car into a dynamic wreck, and from then on its pose
 * is read from the body instead of written to it. _cars owns the cars, while the body map and the
 * path lists hold raw pointers into it, so a car has to leave through Remove. PrePhysicsStep does
 * nothing until Initialise has succeeded.
 */
#include "engine/traffic/TrafficSystem.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsBody.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/traffic/TrafficSpawnPoints.hpp"

namespace engine {

namespace {

// Driving bodies float this far above the road so they never rest on it:
// no ground contacts to solve and report for every car and step.
constexpr float kBodyClearance = 0.15f;

ShapeDesc CarShape(const TrafficVehicleType& type, int layer, float clearance) {
  ShapeDesc d;
  d.type = ShapeType::Box;
  d.size = {type.size.x, type.size.y - clearance, type.size.z};
  d.center = {0.0f, clearance + d.size.y * 0.5f, 0.0f};
  d.layer = layer;
  d.friction = 0.8f;
  return d;
}

// Separating axes of two flat boxes, each given by its centre, rotation and half width and length.
bool FootprintsOverlap(const glm::vec3& a, const glm::quat& aRotation, float aHalfWidth, float aHalfLength,
                       const glm::vec3& b, const glm::quat& bRotation, float bHalfWidth, float bHalfLength) {
  const glm::vec3 ax = aRotation * glm::vec3(1, 0, 0), az = aRotation * glm::vec3(0, 0, 1);
  const glm::vec3 bx = bRotation * glm::vec3(1, 0, 0), bz = bRotation * glm::vec3(0, 0, 1);
  const glm::vec3 d = b - a;
  // One axis with a gap is enough to prove the boxes apart. Two aligned cars of half width 1 that
  // stand 2.5 m apart sideways have extents of 1 + 1 = 2, so they don't overlap; at exactly 2 they
  // would count as touching.
  for (const glm::vec3& axis : {ax, az, bx, bz}) {
    const float extentA = std::abs(glm::dot(ax, axis)) * aHalfWidth + std::abs(glm::dot(az, axis)) * aHalfLength;
    const float extentB = std::abs(glm::dot(bx, axis)) * bHalfWidth + std::abs(glm::dot(bz, axis)) * bHalfLength;
    if (std::abs(glm::dot(d, axis)) > extentA + extentB) return false;
  }
  return true;
}

}  // namespace

TrafficSystem::TrafficSystem(PhysicsWorld& world, std::shared_ptr<const LaneGraph> graph)
    : _world(world), _graph(std::move(graph)) {
  // The intersections keep a reference to _options, so the values Initialise assigns later reach
  // the signal phases too. The parameter has been moved from by now, hence _graph.
  _intersections = std::make_unique<TrafficIntersections>(*_graph, _options);
  _spawnPoints = std::make_unique<TrafficSpawnPoints>(*_graph);
  _onPath.assign(_graph->Paths().size(), {});
  _ground.assign(_graph->Paths().size(), {});
  _world.AddStepListener(this);
}

TrafficSystem::~TrafficSystem() {
  _world.RemoveStepListener(this);
  for (auto& car : _cars) _world.DestroyBody(car->body);
}

void TrafficSystem::Initialise(Ref<GameObject> target, int maxCount, std::vector<TrafficVehicleType> pool,
                               const TrafficOptions& options) {
  if (pool.empty()) {
    log::Error("[TrafficSystem::Initialise] The vehicle pool is empty; no traffic");
    return;
  }
  _target = target;
  _maxCount = std::max(0, maxCount);
  _density = _maxCount;
  _pool = std::move(pool);
  _options = options;
  // The gap keeps a car born at the add distance from being beyond the remove distance already.
  _options.removeDistance = std::max(_options.removeDistance, _options.addDistance + 10.0f);
  _random.seed(options.seed);
  _initialised = true;
}

// Lowering the density removes nothing here; RemoveCars trims the surplus over the following
// steps.
void TrafficSystem::SetDensity(int density) { _density = std::clamp(density, 0, _maxCount); }

void TrafficSystem::ClearArea(const glm::vec3& centre, float radius) {
  const double r2 = static_cast<double>(radius) * radius;
  // Counts down because Remove erases from the vector, which shifts only the cars already visited.
  for (std::size_t i = _cars.size(); i-- > 0;) {
    const glm::vec3 d = _cars[i]->position - centre;
    if (static_cast<double>(glm::dot(d, d)) <= r2) {
      Remove(i);
      ++_stats.cleared;
    }
  }
}

bool TrafficSystem::TargetPose(glm::vec3& position, glm::vec3& forward) const {
  GameObject* target = _target.Get();
  if (!target) return false;
  position = target->GetTransform().Position();
  forward = target->GetTransform().Forward();
  return true;
}

bool TrafficSystem::InView(const glm::vec3& centre, float radius) const {
  if (_viewTest) return _viewTest(centre, radius);
  glm::vec3 eye, forward;
  if (!TargetPose(eye, forward)) return false;
  glm::vec3 to = centre - eye;
  to.y = 0.0f;
  forward.y = 0.0f;
  const float d = glm::length(to);
  if (d <= radius) return true;
  const float f = glm::length(forward);
  // Looking straight up or down leaves no flat heading to compare with, so everything counts as
  // seen.
  if (f < 1e-4f) return true;
  const float angle = std::acos(std::clamp(glm::dot(to / d, forward / f), -1.0f, 1.0f));
  // The cone is widened by the angle the sphere covers: with a half angle of 45 degrees, a radius
  // of 3 at 6 m adds 30, so it is seen up to 75 degrees off the heading.
  return angle <= glm::radians(_options.viewHalfAngleDegrees) + std::asin(std::min(1.0f, radius / d));
}

bool TrafficSystem::ReservePassage(std::uint32_t driver, int movement) {
  // Ids below kExternalDriver belong to traffic cars, so an outside caller can't take or release
  // their reservations. The range check has to come before the path lookup.
  if (driver < kExternalDriver || movement < 0 || movement >= static_cast<int>(_graph->Paths().size()) ||
      _graph->Path(movement).kind != PathKind::Movement)
    return false;
  return _intersections->TryReserve(driver, movement, false, HigherPriorityApproaching(movement));
}

void TrafficSystem::ReleasePassage(std::uint32_t driver, int movement) {
  if (driver < kExternalDriver || movement < 0 || movement >= static_cast<int>(_graph->Paths().size()) ||
      _graph->Path(movement).kind != PathKind::Movement)
    return;
  _intersections->Release(driver, movement);
}

const TrafficCar* TrafficSystem::FindByBody(const PhysicsBody* body) const {
  auto it = _byBody.find(body);
  return it == _byBody.end() ? nullptr : it->second;
}

void TrafficSystem::PrePhysicsStep(float dt) {
  if (!_initialised || dt <= 0.0f) return;
  glm::vec3 target(0.0f), forward(0.0f);
  const bool haveTarget = TargetPose(target, forward);
  _haveTarget = haveTarget;
  _targetPosition = target;
  _intersections->Advance(dt);
  // Without a target the cars keep driving, but none are added or removed. Removal comes before
  // indexing, and spawning comes last, so a new car is first indexed and driven in the next step.
  if (haveTarget) RemoveCars(target);
  IndexCars();
  GatherObstacles();
  for (auto& car : _cars) {
    if (!car->crashed) Drive(*car, dt);
    else FollowWreck(*car, dt);
  }
  CountTrafficCollisions();
  if (haveTarget) SpawnCars(target);
  ++_step;
  _stats.alive = static_cast<int>(_cars.size());
}

void TrafficSystem::IndexCars() {
  // Only touched paths are cleared, which saves walking the whole graph. Any path with cars in its
  // list must therefore be in _touchedPaths; Remove relies on that too, and a missed path would
  // keep a dangling pointer.
  for (int p : _touchedPaths) _onPath[static_cast<std::size_t>(p)].clear();
  _touchedPaths.clear();
  for (auto& car : _cars) {
    if (car->crashed) continue;
    auto& list = _onPath[static_cast<std::size_t>(car->path)];
    if (list.empty()) _touchedPaths.push_back(car->path);
    list.push_back(car.get());
  }
  for (int p : _touchedPaths) {
    auto& list = _onPath[static_cast<std::size_t>(p)];
    std::sort(list.begin(), list.end(), [](const TrafficCar* a, const TrafficCar* b) { return a->s < b->s; });
  }
}

void TrafficSystem::SpawnCars(const glm::vec3& target) {
  const int want = std::min(_density, _maxCount);
  if (static_cast<int>(_cars.size()) >= want) return;
  std::vector<const LanePlace*> places;
  // The ring ends short of the remove distance, so a new car isn't dropped as soon as it drives
  // outwards.
  _spawnPoints->InRing(target, _options.addDistance, _options.removeDistance * 0.9f, places);
  if (places.empty()) return;
  int spawned = 0;
  // Refused places use up attempts, which bounds the work in a crowded area: 2 spawns per step
  // allow at most 12 tries.
  for (int attempt = 0; attempt < _options.spawnsPerStep * 6 && spawned < _options.spawnsPerStep; ++attempt) {
    if (static_cast<int>(_cars.size()) >= want) break;
    std::uniform_int_distribution<std::size_t> pick(0, places.size() - 1);
    const LanePlace& place = *places[pick(_random)];
    if (InView(place.position, 3.0f)) continue;
    if (TrySpawnAt(place.path, place.s)) ++spawned;
  }
}

bool TrafficSystem::TrySpawnAt(int path, float s) {
  const TrafficPath& p = _graph->Path(path);
  if (p.length - s < 20.0f) return false;
  // Car ids start at 1, so 0 as the exception leaves out no car.
  if (!LaneHasRoom(path, s, 14.0f, 24.0f, 0)) return false;

  float total = 0.0f;
  for (const auto& t : _pool) total += std::max(t.weight, 0.0f);
  // Weights 3 and 1 give a roll below 4; 3.5 leaves 0.5 after the first type and -0.5 after the
  // second, which is picked. Negative weights count as zero, and if no type is reached the first
  // one stands.
  std::uniform_real_distribution<float> roll(0.0f, total > 0.0f ? total : 1.0f);
  float r = roll(_random);
  int type = 0;
  for (std::size_t i = 0; i < _pool.size(); ++i) {
    r -= std::max(_pool[i].weight, 0.0f);
    if (r <= 0.0f) {
      type = static_cast<int>(i);
      break;
    }
  }
  const TrafficVehicleType& kind = _pool[static_cast<std::size_t>(type)];
  const glm::vec3 at = _graph->PointAt(path, s);
  const glm::vec3 heading = _graph->HeadingAt(path, s);
  const glm::quat facing = FacingOf(heading, glm::vec3(0, 1, 0));
  // The box starts 0.2 above the road point, to stay off the surface. It is widened by 0.5 m on
  // each side and 2 m at each end.
  const glm::vec3 centre = at + glm::vec3(0, kind.size.y * 0.5f + 0.2f, 0);
  QueryFilter filter;
  filter.layerMask = _options.obstacleMask | LayerMask::Bit(_options.trafficLayer);
  const glm::vec3 room = kind.size * 0.5f + glm::vec3(0.5f, 0.0f, 2.0f);
  if (!_world.OverlapBox(centre, room, facing, filter).empty()) return false;
  // A far car's body may lag it: driving cars are also checked where they are.
  for (const auto& other : _cars)
    if (!other->crashed && std::abs(other->position.y - at.y) < 3.0f &&
        FootprintsOverlap(at, facing, room.x, room.z, other->position, other->rotation, other->halfWidth, other->halfLength))
      return false;

  auto car = std::make_unique<TrafficCar>();
  car->id = _nextId++;
  // An index into _pool, read again by Crash, so the pool must keep its order while cars live.
  car->type = type;
  car->path = path;
  car->s = s;
  car->speed = p.speed * 0.7f;
  car->halfLength = kind.size.z * 0.5f;
  car->halfWidth = kind.size.x * 0.5f;
  std::uniform_real_distribution<float> temper(0.92f, 1.05f);
  car->speedFactor = temper(_random);
  car->nextPath = ChooseNext(path);
  car->body = _world.CreateBody(BodyType::Kinematic);
  car->body->SetLayer(_options.trafficLayer);
  const ShapeDesc shape = CarShape(kind, _options.trafficLayer, kBodyClearance);
  car->shapeId = car->body->AddShape(shape);
  // Centred on its box, the body is a plain box to Bullet, not a compound of one: cheaper
  // bounds, rays and contacts on every sub-step. A kinematic body has no use for its mass centre.
  car->body->SetCenterOfMass(shape.center);
  car->body->SetMass(kind.mass);
  car->body->SetOwner(this);
  // Fills in position and rotation, which the body pose and the view check below depend on.
  PlaceOnGround(*car, 0.0f);
  car->body->SetPose(car->position, car->rotation);
  _byBody[car->body] = car.get();
  ++_stats.spawned;
  if (InView(car->position, car->halfLength)) ++_stats.spawnedInView;
  _cars.push_back(std::move(car));
  // The local pointer is empty after the move, so the callback gets the car from the list.
  if (onSpawned) onSpawned(*_cars.back());
  return true;
}

void TrafficSystem::RemoveCars(const glm::vec3& target) {
  auto flatDistance = [&](const TrafficCar& c) {
    return glm::length(glm::vec2(c.position.x - target.x, c.position.z - target.z));
  };
  for (std::size_t i = _cars.size(); i-- > 0;) {
    const float d = flatDistance(*_cars[i]);
    // With a remove distance of 200, a car at 250 stays while it is in view, but one beyond 300
    // goes even if seen.
    if (d > _options.removeDistance &&
        (d > _options.removeDistance * 1.5f || !InView(_cars[i]->position, _cars[i]->halfLength))) {
      Remove(i);
      ++_stats.removedByDistance;
    }
  }
  for (std::size_t i = _cars.size(); i-- > 0;) {
    const TrafficCar& car = *_cars[i];
    if (car.crashed && car.crashedSeconds > _options.wreckSeconds && !InView(car.position, car.halfLength)) {
      Remove(i);
      ++_stats.removedWrecks;
    }
  }
  // Over the density: the farthest unseen cars go first, a couple per step.
  const int want = std::min(_density, _maxCount);
  for (int n = 0; n < 2 && static_cast<int>(_cars.size()) > want; ++n) {
    std::size_t best = _cars.size();
    float bestDistance = -1.0f;
    for (std::size_t i = 0; i < _cars.size(); ++i) {
      const float d = flatDistance(*_cars[i]);
      if (d > bestDistance && !InView(_cars[i]->position, _cars[i]->halfLength)) {
        best = i;
        bestDistance = d;
      }
    }
    // Every remaining car is in view, so the surplus waits for a later step.
    if (best == _cars.size()) break;
    Remove(best);
    ++_stats.removedByDensity;
  }
}

void TrafficSystem::Remove(std::size_t index) {
  // Taken out of the list but kept alive to the end of the function, because the clean-up and
  // onRemoved still need its id and body. The body is destroyed last, after its map entry is gone.
  std::unique_ptr<TrafficCar> car = std::move(_cars[index]);
  _cars.erase(_cars.begin() + static_cast<std::ptrdiff_t>(index));
  _intersections->Forget(car->id);
  std::erase_if(_overlapping, [&](const auto& pair) { return pair.first == car->id || pair.second == car->id; });
  for (int p : _touchedPaths) std::erase(_onPath[static_cast<std::size_t>(p)], car.get());
  if (onRemoved) onRemoved(*car);
  _byBody.erase(car->body);
  _world.DestroyBody(car->body);
  _stats.alive = static_cast<int>(_cars.size());
}

void TrafficSystem::OnPhysicsContact(ContactPhase phase, const Collision& collision) {
  if (phase != ContactPhase::Enter) return;
  auto it = _byBody.find(collision.thisBody);
  if (it == _byBody.end() || it->second->crashed || !collision.body) return;
  // Driving cars are moved by us, not by contacts; static scenery does not count as a hit.
  const BodyType other = collision.body->Type();
  if (other == BodyType::Static || other == BodyType::Trigger) return;
  const TrafficCar* otherCar = FindByBody(collision.body);
  // Two driving cars don't wreck each other; CountTrafficCollisions only counts their overlap.
  // Touching a wreck does wreck a driving car.
  if (otherCar && !otherCar->crashed) return;
  const TrafficCar& car = *it->second;
  log::Debug("[TrafficSystem::OnPhysicsContact] Car {0} (path {1} at {2:.1f}, {3:.1f} m/s) hit by a body of layer {4}{5} at {6:.0f},{7:.0f}",
             car.id, car.path, car.s, car.speed, collision.body->Layer(), otherCar ? " (a wreck)" : "", car.position.x,
             car.position.z);
  Crash(*it->second);
}

void TrafficSystem::Crash(TrafficCar& car) {
  car.crashed = true;
  // Frees the junction at once, otherwise the wreck would block crossing movements until it is
  // removed.
  _intersections->Forget(car.id);
  car.heldMovement = -1;
  const TrafficVehicleType& kind = _pool[static_cast<std::size_t>(car.type)];
  // Taken before the speed is zeroed below, so the wreck carries on along its heading.
  const glm::vec3 velocity = car.rotation * glm::vec3(0, 0, car.speed);
  // Now it rests on the road on its own box, weighted at the road so it stays on its wheels.
  car.body->SetCenterOfMass(glm::vec3(0.0f));
  car.body->ReplaceShape(car.shapeId, CarShape(kind, _options.trafficLayer, 0.0f));
  car.body->SetKinematic(false);
  car.body->SetMass(kind.mass);
  car.body->SetVelocity(velocity);
  car.body->SetDrag(_options.crashedDrag);
  car.body->SetAngularDrag(1.5f);
  car.speed = 0.0f;
  ++_stats.crashes;
}

void TrafficSystem::FollowWreck(TrafficCar& car, float dt) {
  car.crashedSeconds += dt;
  // The reverse of driving: physics now moves the body and the car copies it. Its path and s stay
  // where it crashed.
  car.position = car.body->Position();
  car.rotation = car.body->Rotation();
}

void TrafficSystem::CountTrafficCollisions() {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> now;
  // Swept along x: only cars within reach of each other across x are compared.
  _byX.clear();
  float longest = 0.0f;
  for (const auto& car : _cars) {
    _byX.push_back(car.get());
    longest = std::max(longest, car->halfLength);
  }
  std::sort(_byX.begin(), _byX.end(), [](const TrafficCar* a, const TrafficCar* b) { return a->position.x < b->position.x; });
  for (std::size_t i = 0; i < _byX.size(); ++i) {
    const TrafficCar& a = *_byX[i];
    for (std::size_t j = i + 1; j < _byX.size(); ++j) {
      const TrafficCar& b = *_byX[j];
      // The list is sorted by x, so all later cars are farther still. Using the longest half
      // length keeps a long vehicle further on from being missed.
      if (b.position.x - a.position.x > a.halfLength + longest) break;
      const glm::vec3 d = b.position - a.position;
      const float reach = a.halfLength + b.halfLength;
      // A cheap test before the axis test; the height limit keeps a car on a bridge from counting
      // against one below.
      if (d.x * d.x + d.z * d.z > reach * reach || std::abs(d.y) > 3.0f) continue;
      // Slightly shrunk, so touching is not a hit.
      if (!FootprintsOverlap(a.position, a.rotation, a.halfWidth - 0.05f, a.halfLength - 0.05f, b.position, b.rotation,
                             b.halfWidth - 0.05f, b.halfLength - 0.05f))
        continue;
      // Smaller id first, so the pair matches last step's entry even if the two have swapped order
      // along x.
      const auto key = std::minmax(a.id, b.id);
      now.emplace_back(key.first, key.second);
      // Counts only the start of an overlap: a pair touching for 100 steps in a row adds one, and
      // another if it parts and meets again.
      if (std::find(_overlapping.begin(), _overlapping.end(), now.back()) == _overlapping.end()) {
        ++_stats.trafficCollisions;
        log::Debug("[TrafficSystem::CountTrafficCollisions] Cars {0} (path {1}, {2}) and {3} (path {4}, {5}) touch at {6:.0f},{7:.0f}",
                   a.id, a.path, a.crashed ? "wreck" : "driving", b.id, b.path, b.crashed ? "wreck" : "driving",
                   a.position.x, a.position.z);
      }
    }
  }
  _overlapping = std::move(now);
}

}  // namespace engine
