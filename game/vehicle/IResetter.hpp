#pragma once
// Puts a stuck or lost car back on the road.
namespace game {

class IResetter {
 public:
  virtual ~IResetter() = default;
  virtual void Reset() = 0;
};

}  // namespace game
