/*
 * Gives each start-up step its own type, derived from StepsLoader::Step, whose Act() override
 * holds the step's work. The types inherit the base constructors, except SyncDataStep, which also
 * takes a callback.
 */
#pragma once
// The numbered start-up steps, in running order. Each does its work at once.
#include <functional>

#include "game/core/startup/StepsLoader.hpp"

namespace game {

class SystemsInitStep : public StepsLoader::Step {
 public:
  using Step::Step;
  // A member coroutine keeps only the pointer to its object, so the step must stay alive until the
  // routine has finished.
  engine::Routine Act() override;
};

class DontDestroyInitStep : public StepsLoader::Step {
 public:
  using Step::Step;
  engine::Routine Act() override;
};

class ConfigWebLoadStep : public StepsLoader::Step {
 public:
  using Step::Step;
  engine::Routine Act() override;
};

class GameCatalogsInitStep : public StepsLoader::Step {
 public:
  using Step::Step;
  engine::Routine Act() override;
};

class DalInitStep : public StepsLoader::Step {
 public:
  using Step::Step;
  engine::Routine Act() override;
};

class AppTrackingTransparencyStep : public StepsLoader::Step {
 public:
  using Step::Step;
  engine::Routine Act() override;
};

class UserAuthStep : public StepsLoader::Step {
 public:
  using Step::Step;
  engine::Routine Act() override;
};

class UserDataStep : public StepsLoader::Step {
 public:
  using Step::Step;
  engine::Routine Act() override;
};

class SyncDataStep : public StepsLoader::Step {
 public:
  // Written out instead of inheriting Step's constructors, so a step cannot be built without
  // passing a callback argument. The callback is taken by value and moved into the step, which
  // then owns it.
  SyncDataStep(int number, std::function<void()> cancelCallback)
      : Step(number), _cancelCallback(std::move(cancelCallback)) {}
  engine::Routine Act() override;

 private:
  std::function<void()> _cancelCallback;
};

class AdvertisingInitStep : public StepsLoader::Step {
 public:
  using Step::Step;
  engine::Routine Act() override;
};

}  // namespace game
