#pragma once
// Moves the lobby's camera rig between named points (the lobby view and the
// close-ups of the customization screens) over 0.2 seconds.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EnumNames.hpp"
#include "engine/core/Routine.hpp"
#include "game/foundation/LocalSingletonBehaviour.hpp"

namespace game {

enum class CameraPointType : std::uint8_t { None = 0, Lobby = 1, Body = 2, Windows = 3, Wheels = 4, Suspension = 5 };

class CameraMover : public LocalSingletonBehaviour<CameraMover> {
 public:
  static constexpr float MoveSeconds = 0.2f;
  struct CameraPoint {
    CameraPointType Type = CameraPointType::None;
    glm::vec3 LocalPosition{0};
    glm::vec3 LocalEulerAngles{0};
    void Visit(engine::Archive& a);
  };

  void Visit(engine::Archive& a) override;
  // Unknown points log a warning and leave the rig where it is.
  void Move(CameraPointType point);
  const CameraPoint* FindPoint(CameraPointType point) const;

 private:
  engine::Routine MoveRoutine(CameraPoint point);
  engine::Ref<engine::GameObject> _target;
  std::vector<CameraPoint> _cameraPoints;
  engine::RoutineHandle _moving;
};

}  // namespace game

STREETLINE_ENUM_NAMES(game::CameraPointType, {game::CameraPointType::None, "None"},
                      {game::CameraPointType::Lobby, "Lobby"}, {game::CameraPointType::Body, "Body"},
                      {game::CameraPointType::Windows, "Windows"}, {game::CameraPointType::Wheels, "Wheels"},
                      {game::CameraPointType::Suspension, "Suspension"});
