#pragma once
#include <string>

#include "engine/core/GameObject.hpp"

namespace game {

// The labels of the start screen.
class StartupView : public engine::Component {
 public:
  struct Label {
    std::string text;
    bool visible = true;
  };
  Label _versionLabel, _copyrightLabel, _testLabel, _debugLabel;

  void Init();
};

// Progress of the running step: "{0}/{1}" and a bar from 0 to 1.
class StartupBar : public engine::Component {
 public:
  std::string _progressLabel;
  float _progressBar = 0;

  void UpdateProgress(int value, int maxValue);
};

}  // namespace game
