#pragma once
// The shape through which shared code drives a button or a label without
// knowing the widget behind it.
#include <functional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class ButtonContainer : public engine::Component {
 public:
  virtual void SetActive(bool isActive) = 0;
  virtual void AddListener(std::function<void()> callback) = 0;
};

class LabelContainer : public engine::Component {
 public:
  virtual void SetActive(bool isActive) = 0;
  virtual void SetText(const std::string& text) = 0;
};

class UiButtonContainer : public ButtonContainer {
 public:
  void Visit(engine::Archive& a) override;
  void SetActive(bool isActive) override { GetGameObject()->SetActive(isActive); }
  // The callback runs on every click.
  void AddListener(std::function<void()> callback) override;
  void OnDestroy() override { _listeners.clear(); }

 private:
  engine::Ref<engine::UiButton> _button;
  std::vector<engine::Subscription> _listeners;
};

class TextLabelContainer : public LabelContainer {
 public:
  void Visit(engine::Archive& a) override;
  void SetActive(bool isActive) override { GetGameObject()->SetActive(isActive); }
  void SetText(const std::string& text) override;

 private:
  engine::Ref<engine::UiText> _label;
};

}  // namespace game
