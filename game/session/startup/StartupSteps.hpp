/*
 * Declares one class for each start-up step, all driven through the Act they override. The number
 * given at construction goes to the base class and sets the step's place. Whatever else a step
 * needs also comes in through its constructor, so the steps don't know the controller that creates
 * them.
 */
#pragma once
// The numbered start-up steps, in running order. Each does its work at once.
#include <functional>
#include <memory>
#include <string>

#include "game/session/startup/StepsLoader.hpp"
#include "game/data/IPersistentDataHandler.hpp"
#include "game/net/Language.hpp"

namespace game {

class SystemsInitStep : public StepsLoader::Step {
 public:
  SystemsInitStep(int number, std::shared_ptr<IPersistentDataHandler> handler)
      : Step(number), _handler(std::move(handler)) {}
  engine::Routine Act() override;

 private:
  // Shared ownership: the handler outlives the step as long as someone else still holds it.
  std::shared_ptr<IPersistentDataHandler> _handler;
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

// Prepares the server settings; GetLanguage is static and uses no state of the step, so it can be
// called without one.
class DalInitStep : public StepsLoader::Step {
 public:
  using Step::Step;
  engine::Routine Act() override;
  // The language option as the server's language; English (logged) when it names none.
  static dal::Language GetLanguage(const std::string& language);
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
  // Takes the same handler as SystemsInitStep, so the options and the profile end up in one store.
  UserDataStep(int number, std::shared_ptr<IPersistentDataHandler> handler)
      : Step(number), _handler(std::move(handler)) {}
  engine::Routine Act() override;

 private:
  std::shared_ptr<IPersistentDataHandler> _handler;
};

class SyncDataStep : public StepsLoader::Step {
 public:
  SyncDataStep(int number, std::function<void()> cancelCallback)
      : Step(number), _cancelCallback(std::move(cancelCallback)) {}
  engine::Routine Act() override;

 private:
  // Called, if at all, by the background load and perhaps after this step has ended, so it must
  // not rely on the step.
  std::function<void()> _cancelCallback;
};

class AdvertisingInitStep : public StepsLoader::Step {
 public:
  using Step::Step;
  engine::Routine Act() override;
};

}  // namespace game
