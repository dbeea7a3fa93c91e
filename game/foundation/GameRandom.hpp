#pragma once
// The game's one source of randomness. Every draw comes from a stream made
// here, so a run repeats exactly from its seed (scenarios and tests fix it).
#include <cstdint>
#include <random>

namespace game {

class GameRandom {
 public:
  // The run's seed: 0 until the game or a scenario chooses one; every ResetAll puts it back.
  static std::uint32_t Seed();
  // Reseeds the shared engine; streams made afterwards follow the new seed.
  static void SetSeed(std::uint32_t seed);
  // A seed from the system, for a player's run that should differ from the last.
  static std::uint32_t SystemSeed();

  // Shared by draws whose order matters to no one else (screen tips, music, carousels).
  static std::mt19937& Shared();
  // A stream of its own for one user whose draws must not shift when others draw
  // (a car's backfires, the camera's shake): the run's seed mixed with the user's salt.
  static std::mt19937 Stream(std::uint32_t salt);
};

}  // namespace game
