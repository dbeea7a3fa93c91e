#pragma once
// The player's car: flight control, driving statistics and race support live
// with the race code above this layer and are added to the car as parts,
// stepped and released with it.
#include <memory>
#include <vector>

#include "game/vehicle/IBehaviour.hpp"

namespace game {

class VehicleController;

class MyBehaviour final : public IBehaviour {
 public:
  explicit MyBehaviour(VehicleController& vehicle) : _vehicle(&vehicle) {}
  void Update() override {
    for (auto& part : _parts) part->Update();
  }
  void Release() override {
    for (auto& part : _parts) part->Release();
  }
  VehicleController& Vehicle() const { return *_vehicle; }

  void Add(std::unique_ptr<IBehaviour> part) { _parts.push_back(std::move(part)); }
  template <class T>
  T* Find() const {
    for (const auto& part : _parts)
      if (auto* found = dynamic_cast<T*>(part.get())) return found;
    return nullptr;
  }

 private:
  VehicleController* _vehicle;
  std::vector<std::unique_ptr<IBehaviour>> _parts;
};

}  // namespace game
