#pragma once
// Runs numbered steps one after another, in the order they were added.
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class StepsLoader {
 public:
  class Step {
   public:
    explicit Step(int number) : Number(number) {}
    virtual ~Step() = default;

    const int Number;
    StepsLoader* Loader = nullptr;
    std::string Name() const;

    // Does the step's work; must end by calling EndStep or FailStep.
    virtual engine::Routine Act() = 0;

    void EndStep();
    void FailStep(const std::string& message);

    // Another step's results, by its class.
    template <class T>
    bool TryGetStep(T*& step) const {
      step = nullptr;
      if (!Loader) return false;
      auto it = Loader->_stepsTypes.find(std::type_index(typeid(T)));
      if (it == Loader->_stepsTypes.end()) return false;
      step = static_cast<T*>(it->second);
      return true;
    }
  };

  // With a window, at most this long between drawn frames of the start screen.
  static constexpr std::chrono::milliseconds kProgressFrame{50};

  engine::Event<Step&> StepStarted;
  engine::Event<Step&, const std::string&> StepFailed;

  void AddStep(std::unique_ptr<Step> step);
  engine::Routine Start();
  int MaxStepNumber() const;
  bool Empty() const { return _steps.empty(); }

 private:
  std::vector<std::unique_ptr<Step>> _owned;
  std::deque<Step*> _steps;
  std::map<std::type_index, Step*> _stepsTypes;
  std::map<int, Step*> _stepsNumbers;
};

}  // namespace game
