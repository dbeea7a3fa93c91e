#pragma once
// Game time (scaled) and real time, as seen by the running frame.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float FixedDeltaTime = 0.02f;
  // Frames longer than this are cut short, so a stall does not owe hundreds of physics steps.
  static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

  // Scaled seconds of this frame; the fixed step inside FixedUpdate.
  static float DeltaTime() { return _inFixedStep ? FixedDeltaTime : _deltaTime; }
  static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
  // Scaled seconds since start.
  static double Now() { return _time; }
  static double UnscaledNow() { return _unscaledTime; }
  static double FixedNow() { return _fixedTime; }
  static float TimeScale() { return _timeScale; }
  static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  static std::uint64_t FrameCount() { return _frameCount; }
  static bool InFixedStep() { return _inFixedStep; }

 private:
  friend class Runtime;
  static void Reset();
  static inline float _deltaTime = 0;
  static inline float _unscaledDeltaTime = 0;
  static inline double _time = 0;
  static inline double _unscaledTime = 0;
  static inline double _fixedTime = 0;
  static inline float _timeScale = 1;
  static inline std::uint64_t _frameCount = 0;
  static inline bool _inFixedStep = false;
};

}  // namespace engine
