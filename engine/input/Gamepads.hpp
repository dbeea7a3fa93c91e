#pragma once
// Game controllers through SDL's GameController layer: hot-plug, a deadzone and
// a response curve on the axes, rumble, the community mapping file when one is
// shipped or installed.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"

union SDL_Event;

namespace engine {

// Same order as SDL's controller axes and buttons.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
enum class GamepadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight
};

class Gamepads {
 public:
  static constexpr int kAxisCount = 6;
  static constexpr int kButtonCount = 15;
  static constexpr const char* kMappingFile = "gamecontrollerdb.txt";

  explicit Gamepads(bool useSdl) : _useSdl(useSdl) {}
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // SDL names: "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger";
  // "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
  // "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright".
  static bool AxisFromName(std::string_view name, GamepadAxis& out);
  static bool ButtonFromName(std::string_view name, GamepadButton& out);

  // Loads gamecontrollerdb.txt from the first folders that have one; returns
  // the number of mappings added. Needs SDL (nothing happens headless).
  int LoadMappings(const std::vector<std::string>& folders);

  int Count() const { return static_cast<int>(_pads.size()); }

  // With the deadzone applied and the rest rescaled to 0..1; the strongest
  // value over all pads when `pad` is -1, else the pad at that index.
  float Axis(GamepadAxis axis, int pad = -1) const;
  float Axis(GamepadAxis axis, float deadzone, int pad) const;
  bool Button(GamepadButton button, int pad = -1) const;
  bool ButtonDown(GamepadButton button, int pad = -1) const;
  bool ButtonUp(GamepadButton button, int pad = -1) const;

  void SetDeadzone(float deadzone);
  float Deadzone() const { return _deadzone; }
  static float ApplyDeadzone(float value, float deadzone);
  // sign(v) * |v|^exponent on a -1..1 value: 1 is linear, above 1 gentler
  // near the centre and still full at the end. Exponents are kept in 0.2..5.
  static float ApplyResponseCurve(float value, float exponent);
  static constexpr float kMinResponseExponent = 0.2f, kMaxResponseExponent = 5.0f;

  // Both motors (0..1) for `seconds`, on every pad or the one at `pad`; true
  // when at least one pad took it (SDL's pads without motors refuse).
  bool Rumble(float low, float high, float seconds, int pad = -1);
  // The pad's instance id, or -1.
  std::int32_t IdAt(int pad) const { return pad >= 0 && pad < Count() ? _pads[pad].Id : -1; }

  void BeginFrame();
  void HandleSdlEvent(const SDL_Event& event);

  // Tests: `id` is the controller's instance id.
  void InjectConnected(std::int32_t id);
  void InjectDisconnected(std::int32_t id);
  void InjectAxis(std::int32_t id, GamepadAxis axis, float value);
  void InjectButton(std::int32_t id, GamepadButton button, bool down);

  Event<std::int32_t> Connected;
  Event<std::int32_t> Disconnected;

 private:
  struct Pad {
    std::int32_t Id = 0;
    void* Controller = nullptr;  // SDL_GameController
    std::array<float, kAxisCount> Axes{};
    std::array<bool, kButtonCount> Held{}, Down{}, Up{};
  };
  Pad* Find(std::int32_t id);
  void Add(std::int32_t id, void* controller);
  void Remove(std::int32_t id);

  bool _useSdl;
  float _deadzone = 0.15f;
  std::vector<Pad> _pads;
};

}  // namespace engine
