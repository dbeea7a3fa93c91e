#pragma once
// Toasts: a message slides in, stays for a time that grows with its length,
// and slides out; queued messages follow one another.
#include <deque>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"
#include "game/foundation/SingletonBehaviour.hpp"

namespace engine {
class RectTransform;
class UiText;
}  // namespace engine

namespace game {

class GlobalMessage : public SingletonBehaviour<GlobalMessage> {
 public:
  struct MessageParam {
    static constexpr float MinDisplaySeconds = 1.0f;
    static constexpr float MaxDisplaySeconds = 5.0f;
    static constexpr float SecondsPerCharacter = 0.1f;
    explicit MessageParam(std::string text, std::string key = {});
    std::string Text;
    std::string Key;  // a text of the table follows the language while it waits or shows
    float DisplaySeconds;
  };

  bool Persistent() const override { return true; }
  void Visit(engine::Archive& a) override;

  void ShowForced(const std::string& text) { Show(text, false); }
  void ShowQueued(const std::string& text) { Show(text, true); }
  void Show(const std::string& text, bool addToQueue);
  // The text of a localization key, written again when the language changes.
  void ShowLocalized(const std::string& key, bool addToQueue = false);
  void ForceMoveTo(glm::vec2 position);

  bool IsShowing() const { return _showRoutine.IsRunning(); }
  std::size_t QueueCount() const { return _showQueue.size(); }
  std::string CurrentText() const;
  engine::RectTransform* Container() const;

 protected:
  void OnSingletonAwake() override;

 private:
  void StartShow(MessageParam message);
  void Enqueue(MessageParam message, bool addToQueue);
  void OnLanguageChanged();
  engine::Routine ShowRoutine(MessageParam message);
  engine::Ref<engine::RectTransform> _container;
  engine::Ref<engine::UiText> _messageLabel;
  glm::vec2 _startPosition{0, 200};
  glm::vec2 _finishPosition{0, -150};  // below the top bars, so no title or logo is covered
  std::string _currentKey;
  engine::Subscription _languageChanged;
  float _moveSeconds = 0.3f;
  std::deque<MessageParam> _showQueue;
  engine::RoutineHandle _showRoutine, _moveTween;
};

}  // namespace game
