#pragma once
// Settings asset "TrafficSettings": which traffic cars the city has, how many
// live around the player, and how near and far they come and go.
#include <string>
#include <vector>

#include "engine/core/Archive.hpp"
#include "game/foundation/SingletonAsset.hpp"

namespace game {

// One kind of traffic car in the pool, by its body's name, and how often it is picked.
struct TrafficPoolEntry {
  std::string Name;
  float Weight = 1.0f;
  void Visit(engine::Archive& a) {
    a.Field("Name", Name);
    a.Field("Weight", Weight);
  }
};

class ITrafficData {
 public:
  virtual ~ITrafficData() = default;
  virtual const std::vector<TrafficPoolEntry>& VehiclePool() const = 0;
  virtual int MaxVehiclesCount() const = 0;
  virtual int DistanceToAddVehicle() const = 0;
  virtual int DistanceToRemoveVehicle() const = 0;
};

class TrafficSettings : public SingletonAsset<TrafficSettings>, public ITrafficData {
 public:
  static constexpr AssetAttribute Asset{"Settings", "TrafficSettings", "json"};

  std::vector<TrafficPoolEntry> _vehiclePool{{"hatchback", 3}, {"taxi", 2}, {"van", 1.5f}, {"bus", 0.5f}};
  int _maxVehiclesCount = 40;
  int _distanceToAddVehicle = 110;
  int _distanceToRemoveVehicle = 240;

  const std::vector<TrafficPoolEntry>& VehiclePool() const override { return _vehiclePool; }
  int MaxVehiclesCount() const override { return _maxVehiclesCount; }
  int DistanceToAddVehicle() const override { return _distanceToAddVehicle; }
  int DistanceToRemoveVehicle() const override { return _distanceToRemoveVehicle; }

  // Reads the fields; values out of range are logged and replaced by the defaults.
  void Visit(engine::Archive& a) override;
};

}  // namespace game
