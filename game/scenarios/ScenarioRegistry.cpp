/*
 * Holds the named scenarios in one map that static initialisers fill and Run looks up, and gives
 * ScenarioContext its scene wait and line output.
 */
#include "game/scenarios/ScenarioRegistry.hpp"

#include <cstdio>
#include <map>

#include "engine/core/Runtime.hpp"

namespace game {
namespace {
std::map<std::string, ScenarioRegistry::Scenario>& All() {
  // Built on first use, so registrations from other source files work whatever order their statics
  // are initialised in.
  static std::map<std::string, ScenarioRegistry::Scenario> all;
  return all;
}
}  // namespace

bool ScenarioContext::RunUntilScene(const std::string& name, double maxSeconds) {
  const double until = Elapsed() + maxSeconds;
  while (engine::Runtime::Get().ActiveScene().Name() != name) {
    if (Elapsed() > until || !Frame()) return false;
  }
  return true;
}

void ScenarioContext::Print(const std::string& line) const {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  // Flushed per line, so a program reading the pipe sees each one at once.
  std::fflush(stdout);
}

bool ScenarioRegistry::Register(std::string name, Scenario scenario) {
  // The first scenario under a name stays; a duplicate is dropped and gives false.
  return All().emplace(std::move(name), std::move(scenario)).second;
}

bool ScenarioRegistry::Has(const std::string& name) { return All().count(name) > 0; }

int ScenarioRegistry::Run(const std::string& name, ScenarioContext& context) {
  auto it = All().find(name);
  return it == All().end() ? 2 : it->second(context);
}

std::vector<std::string> ScenarioRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, _] : All()) names.push_back(name);
  return names;
}

}  // namespace game
