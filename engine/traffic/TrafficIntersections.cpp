/*
 * Grants the way through junctions from one clock, a signal offset per node and two lists per
 * node: movements held and cars waiting. A request goes to TryReserve, which checks the holders
 * first and then the signal, longer waits and priority. Advance has to keep the clock moving,
 * since both phases and waiting times are read from it. A reservation doesn't expire: it lasts
 * until Release or Forget drops it.
 */
#include "engine/traffic/TrafficIntersections.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

TrafficIntersections::TrafficIntersections(const LaneGraph& graph, const TrafficOptions& options)
    : _graph(graph), _options(options) {
  const std::size_t nodes = graph.Nodes().size();
  _holders.assign(nodes, {});
  _waiting.assign(nodes, {});
  _offsets.resize(nodes);
  // A fixed spread from the node id keeps runs repeatable without a random source.
  const float cycle = 2.0f * (options.greenSeconds + options.amberSeconds);
  for (std::size_t i = 0; i < nodes; ++i) _offsets[i] = std::fmod(static_cast<float>(i) * 5.3f, cycle);
}

void TrafficIntersections::Advance(float dt) { _clock += dt; }

float TrafficIntersections::PhaseTime(int node) const {
  const float cycle = 2.0f * (_options.greenSeconds + _options.amberSeconds);
  return std::fmod(_clock + _offsets[static_cast<std::size_t>(node)], cycle);
}

bool TrafficIntersections::IsGreen(int lane) const {
  const int node = _graph.Lanes()[static_cast<std::size_t>(lane)].to;
  if (_graph.Nodes()[static_cast<std::size_t>(node)].control != NodeControl::Signal) return true;
  const float half = _options.greenSeconds + _options.amberSeconds;
  const float t = PhaseTime(node);
  // Each half cycle serves one phase, green first, then amber. With 10 s green and 2 s amber, t =
  // 23 is phase 1 with 11 s gone, so neither phase is green.
  const int phase = t < half ? 0 : 1;
  const float into = t < half ? t : t - half;
  return phase == _graph.PhaseOf(lane) && into < _options.greenSeconds;
}

bool TrafficIntersections::TryReserve(std::uint32_t car, int movement, bool mustStop, bool higherPriorityApproach) {
  // Asking again for a movement already held succeeds without a second entry or a new look at the
  // signal.
  if (Holds(car, movement)) return true;
  const TrafficPath& m = _graph.Path(movement);
  auto& holders = _holders[static_cast<std::size_t>(m.node)];
  for (const auto& [other, held] : holders)
    if (other != car && _graph.Conflict(movement, held)) return false;
  // A car too close to stop takes the way through amber or a yield sign,
  // but never into a crossing movement already held (checked above).
  if (!mustStop) {
    if (!IsGreen(m.lane)) return false;
    if (OwedFirst(car, movement)) return false;
    if (higherPriorityApproach) return false;
  }
  holders.emplace_back(car, movement);
  std::erase_if(_waiting[static_cast<std::size_t>(m.node)], [car](const Waiting& w) { return w.car == car; });
  return true;
}

void TrafficIntersections::Wait(std::uint32_t car, int movement) {
  auto& waiting = _waiting[static_cast<std::size_t>(_graph.Path(movement).node)];
  for (Waiting& w : waiting)
    if (w.car == car) {
      // A changed movement restarts the wait, while repeating the same one keeps its start time.
      if (w.movement != movement) w = {car, movement, _clock};
      return;
    }
  waiting.push_back({car, movement, _clock});
}

void TrafficIntersections::Forget(std::uint32_t car) {
  for (auto& holders : _holders) std::erase_if(holders, [car](const auto& h) { return h.first == car; });
  for (auto& waiting : _waiting) std::erase_if(waiting, [car](const Waiting& w) { return w.car == car; });
}

bool TrafficIntersections::OwedFirst(std::uint32_t car, int movement) const {
  const auto& waiting = _waiting[static_cast<std::size_t>(_graph.Path(movement).node)];
  // A car not on the list counts as arriving now. Only strictly earlier waits matter, so two cars
  // can't block each other: with crossing green movements waiting since 10 and 12 and the clock at
  // 15, only the second yields.
  float mine = _clock;
  for (const Waiting& w : waiting)
    if (w.car == car) mine = w.since;
  for (const Waiting& w : waiting) {
    if (w.car == car || w.since >= mine || _clock - w.since <= kPatienceSeconds) continue;
    // A wait through a red light is owed nothing.
    if (!IsGreen(_graph.Path(w.movement).lane)) continue;
    if (_graph.Conflict(movement, w.movement)) return true;
  }
  return false;
}

void TrafficIntersections::Release(std::uint32_t car, int movement) {
  auto& holders = _holders[static_cast<std::size_t>(_graph.Path(movement).node)];
  // Matches by car alone, so everything it holds at this node goes, whichever movement is named.
  std::erase_if(holders, [car](const auto& h) { return h.first == car; });
}

bool TrafficIntersections::Holds(std::uint32_t car, int movement) const {
  const auto& holders = _holders[static_cast<std::size_t>(_graph.Path(movement).node)];
  return std::any_of(holders.begin(), holders.end(),
                     [&](const auto& h) { return h.first == car && h.second == movement; });
}

}  // namespace engine
