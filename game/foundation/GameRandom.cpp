#include "game/foundation/GameRandom.hpp"

#include "game/foundation/SingletonRegistry.hpp"

namespace game {
namespace {

struct RandomState {
  std::uint32_t seed = 0;
  std::mt19937 shared{0u};
};

RandomState& State() { return LastingState<RandomState>(); }

}  // namespace

std::uint32_t GameRandom::Seed() { return State().seed; }

void GameRandom::SetSeed(std::uint32_t seed) {
  State().seed = seed;
  State().shared.seed(seed);
}

std::uint32_t GameRandom::SystemSeed() { return std::random_device{}(); }

std::mt19937& GameRandom::Shared() { return State().shared; }

// With the seed at 0 a stream is exactly the salt's own sequence.
std::mt19937 GameRandom::Stream(std::uint32_t salt) { return std::mt19937{salt ^ State().seed}; }

}  // namespace game
