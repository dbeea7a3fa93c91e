/*
 * Reads and writes the traffic settings through one field list, then repairs what was loaded. Bad
 * numbers fall back to usable ones and unusable pool entries are dropped, so that after loading
 * the distances agree with each other and the pool has at least one entry.
 */
#include "game/traffic/TrafficSettings.hpp"

#include "engine/core/Log.hpp"
#include "game/traffic/TrafficCarKinds.hpp"

namespace game {

void TrafficSettings::Visit(engine::Archive& a) {
  const TrafficSettings defaults;
  a.Field("VehiclePool", _vehiclePool);
  a.Field("MaxVehiclesCount", _maxVehiclesCount);
  a.Field("DistanceToAddVehicle", _distanceToAddVehicle);
  a.Field("DistanceToRemoveVehicle", _distanceToRemoveVehicle);
  if (!a.IsLoading()) return;
  auto refuse = [](const char* field, auto value, auto fallback) {
    engine::log::Error("[TrafficSettings::Visit] settings/TrafficSettings.json: {0} = {1} is out of range; using {2}",
                       field, value, fallback);
  };
  if (_maxVehiclesCount < 0 || _maxVehiclesCount > 200) {
    refuse("MaxVehiclesCount", _maxVehiclesCount, defaults._maxVehiclesCount);
    _maxVehiclesCount = defaults._maxVehiclesCount;
  }
  if (_distanceToAddVehicle < 10 || _distanceToAddVehicle > 2000) {
    refuse("DistanceToAddVehicle", _distanceToAddVehicle, defaults._distanceToAddVehicle);
    _distanceToAddVehicle = defaults._distanceToAddVehicle;
  }
  // This check runs after the near distance is settled, because the removal distance must stay
  // greater than it. If the file gives 300 and 200, the fallback is max(240, 300 + 50) = 350; the
  // plain default of 240 would be too small.
  if (_distanceToRemoveVehicle <= _distanceToAddVehicle || _distanceToRemoveVehicle > 4000) {
    const int fallback = std::max(defaults._distanceToRemoveVehicle, _distanceToAddVehicle + 50);
    refuse("DistanceToRemoveVehicle", _distanceToRemoveVehicle, fallback);
    _distanceToRemoveVehicle = fallback;
  }
  std::erase_if(_vehiclePool, [](const TrafficPoolEntry& e) {
    const bool known = TrafficCarKinds::Find(e.Name) != nullptr;
    // A NaN weight fails both comparisons, so it is dropped too.
    const bool weighted = e.Weight > 0.0f && e.Weight < 1000.0f;
    if (!known || !weighted)
      engine::log::Error("[TrafficSettings::Visit] settings/TrafficSettings.json: VehiclePool entry '{0}' (weight {1}) is {2}; left out",
                         e.Name, e.Weight, known ? "weighted out of range" : "no known traffic car");
    return !known || !weighted;
  });
  // Tested after the filter, so a pool whose entries were all refused also gets the defaults.
  if (_vehiclePool.empty()) {
    engine::log::Error("[TrafficSettings::Visit] settings/TrafficSettings.json: VehiclePool is empty; using the default pool");
    _vehiclePool = defaults._vehiclePool;
  }
}

}  // namespace game
