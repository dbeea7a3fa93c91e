#pragma once
// Three stepped rows among the key bindings: the pad's deadzone and response
// curve, and how long the steering keys take from centre to full lock. Each
// step is stored in the player's options at once and the car reads it the next frame.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class UiText;
}

namespace game {

class PersistentFloat;

class DriveInputOptions : public engine::Component {
 public:
  enum class Setting { Deadzone, ResponseCurve, KeyboardSteeringTime };

  void Visit(engine::Archive& a) override;
  void Start() override;

  // The choices a row steps through, in order.
  static const std::vector<float>& Choices(Setting setting);
  // The choice nearest to the option as it applies now.
  static int CurrentIndex(Setting setting);
  static std::string Text(Setting setting, float value);
  // One step left (-1) or right (+1), kept within the choices.
  void Step(Setting setting, int direction);
  std::string Shown(Setting setting) const;

 private:
  struct Row {
    Setting setting;
    engine::Ref<engine::UiText> Value;
    engine::Subscription Left, Right;
  };
  void AddRow(engine::Transform& list, Setting setting, const char* captionKey);
  void Show(Row& row);

  engine::Ref<engine::GameObject> _list;
  std::vector<Row> _rows;
};

}  // namespace game
