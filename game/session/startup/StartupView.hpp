#pragma once
#include "engine/core/GameObject.hpp"

namespace engine {
class UiText;
}

namespace game {

class CommonBar;

// The labels of the start screen: version, the maker's notice, and the test
// and debug marks, each shown only in such builds.
class StartupView : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Init();

 private:
  engine::Ref<engine::UiText> _versionLabel, _copyrightLabel, _testLabel, _debugLabel;
};

// Progress of the running step: "{0}/{1}" and a bar from 0 to 1.
class StartupBar : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void UpdateProgress(int value, int maxValue);

 private:
  engine::Ref<engine::UiText> _progressLabel;
  engine::Ref<CommonBar> _progressBar;
};

}  // namespace game
