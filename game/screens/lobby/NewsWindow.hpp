#pragma once
// One news item: its picture, its text, a button with its own action. Without
// news it says there is nothing yet.
#include <functional>
#include <string>

#include "engine/core/Event.hpp"
#include "game/ui/IWindowParameters.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

struct NewsParameters : IWindowParameters {
  // The news picture's sprite; none hides the picture.
  std::string Sprite;
  std::string ContentText;
  std::string ButtonName;
  std::function<void()> ButtonCallback;
};

class NewsWindow : public WindowParameterized<NewsParameters> {
 public:
  void Visit(engine::Archive& a) override;
  using WindowSimple::Init;
  void Init() override;
  using WindowParameterized<NewsParameters>::Show;
  void Show() override;

 private:
  void ShowPicture();

  engine::Ref<engine::UiImage> _contentImage;
  engine::Ref<engine::UiText> _contentLabel, _buttonNameLabel;
  engine::Ref<engine::GameObject> _contentObject;
  engine::Ref<engine::UiButton> _continueButton;
  engine::Subscription _continue;
};

}  // namespace game
