#include "game/session/startup/StepsLoader.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeName.hpp"

namespace game {

std::string StepsLoader::Step::Name() const { return engine::ClassNameOf(typeid(*this)); }

void StepsLoader::Step::EndStep() {
  if (!Loader || Loader->_steps.empty()) {
    engine::log::Error("[Step::EndStep] {0} ({1}) steps.Count == 0", Name(), Number);
    return;
  }
  Loader->_steps.pop_front();
}

void StepsLoader::Step::FailStep(const std::string& message) {
  if (Loader) Loader->StepFailed.Raise(*this, message);
}

void StepsLoader::AddStep(std::unique_ptr<Step> step) {
  const std::type_index type(typeid(*step));
  if (_stepsTypes.count(type)) {
    engine::log::Error("[StepsLoader::AddStep] {0} is double", step->Name());
    return;
  }
  if (_stepsNumbers.count(step->Number)) {
    engine::log::Error("[StepsLoader::AddStep] {0} is double number", step->Name());
    return;
  }
  step->Loader = this;
  _stepsTypes.emplace(type, step.get());
  _stepsNumbers.emplace(step->Number, step.get());
  _steps.push_back(step.get());
  _owned.push_back(std::move(step));
}

int StepsLoader::MaxStepNumber() const { return _stepsNumbers.empty() ? 0 : _stepsNumbers.rbegin()->first; }

engine::Routine StepsLoader::Start() {
  using Clock = std::chrono::steady_clock;
  auto shown = Clock::now();
  while (!_steps.empty()) {
    Step* head = _steps.front();
    StepStarted.Raise(*head);
    co_await head->Act();
    // A step that failed stays at the head; running it again would only fail again.
    if (!_steps.empty() && _steps.front() == head) co_return;
    // The start screen shows the progress a few times a second: each drawn frame
    // costs on software GL, so quick steps run back to back between them.
    // Headless runs keep one frame per step, the same on every run.
    if (engine::Runtime::Get().Headless() || Clock::now() - shown >= kProgressFrame) {
      co_await engine::NextFrame{};
      shown = Clock::now();
    }
  }
}

}  // namespace game
