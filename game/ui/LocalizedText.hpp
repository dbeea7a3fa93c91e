#pragma once
// Labels that show a localization key's text and follow the language.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class UiDropdown;
class UiText;
}  // namespace engine

namespace game {

class LocalizedLabel : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  // A label hidden through a language switch is brought up to date as it is shown.
  void OnEnable() override;
  void OnDestroy() override { _languageSubscription.Reset(); }
  const std::string& Key() const { return _key; }
  // Sets the key and writes its text at once.
  void SetKey(std::string key);
  virtual void UpdateText(const std::string& text) = 0;

 private:
  void Refresh();
  std::string _key;
  engine::Subscription _languageSubscription;
};

// Over a plain text; tags in the translation are shown as written.
class LocalizedText : public LocalizedLabel {
 public:
  void UpdateText(const std::string& text) override;

 private:
  engine::UiText* Label();
  engine::Ref<engine::UiText> _label;
};

// Over the rich-text renderer (inline icons, colours, sizes).
class LocalizedRichText : public LocalizedLabel {
 public:
  void UpdateText(const std::string& text) override;

 private:
  engine::Ref<engine::UiText> _label;
};

// A dropdown whose options are localization keys.
class LocalizedDropdown : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void OnEnable() override;
  void OnDestroy() override { _languageSubscription.Reset(); }

 private:
  void Refresh();
  std::vector<std::string> _keys;
  engine::Ref<engine::UiDropdown> _dropdown;
  engine::Subscription _languageSubscription;
};

}  // namespace game
