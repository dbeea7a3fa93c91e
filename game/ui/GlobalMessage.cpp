/*
 * Shows one toast at a time on a shared label and container. Enqueue drops blank texts, then
 * either queues the message or starts it at once; ShowRoutine slides it in, holds it, slides it
 * out and starts the next in the queue. A running _showRoutine is what counts as showing, so
 * replacing that handle is how one message takes over from another.
 */
#include "game/ui/GlobalMessage.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiText.hpp"
#include "engine/ui/UiTween.hpp"
#include "engine/core/Utf8.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/ui/GameSprites.hpp"
#include "game/ui/OverlayCanvas.hpp"

namespace game {

STREETLINE_COMPONENT(GlobalMessage);

namespace {
constexpr const char* kTemplate = "windows/GlobalMessage";

bool IsBlank(const std::string& text) {
  // An empty text is blank too, since all_of is true for an empty range.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}
}  // namespace

GlobalMessage::MessageParam::MessageParam(std::string text, std::string key) : Text(std::move(text)), Key(std::move(key)) {
  // 30 characters stay for 3 s, 5 are raised to the minimum of 1 s, and 80 are cut to the maximum
  // of 5 s.
  DisplaySeconds = std::clamp(static_cast<float>(engine::utf8::Length(Text)) * SecondsPerCharacter, MinDisplaySeconds,
                              MaxDisplaySeconds);
}

void GlobalMessage::Visit(engine::Archive& a) {
  a.Field("_container", _container);
  a.Field("_messageLabel", _messageLabel);
  a.Field("_startPosition", _startPosition);
  a.Field("_finishPosition", _finishPosition);
  a.Field("_moveSeconds", _moveSeconds);
}

void GlobalMessage::OnSingletonAwake() {
  GameSprites::EnsureRegistered();
  if (!_container) {
    // The toast's look is a template: a root canvas holding "Toast" with its "Label".
    OverlayCanvas::Make(*GetGameObject(), OverlayCanvas::MessageSortOrder);
    if (engine::GameObject* view = engine::Resources::Instantiate(kTemplate, *GetGameObject()->GetScene(), &GetTransform())) {
      if (engine::Transform* toast = view->GetTransform().Find("Toast")) {
        _container = toast->GetGameObject()->GetComponent<engine::RectTransform>();
        if (engine::Transform* label = toast->Find("Label")) _messageLabel = label->GetGameObject()->GetComponent<engine::UiText>();
      }
    }
    if (!_container) engine::log::Error("[GlobalMessage::OnSingletonAwake] Toast template '{0}' is missing", kTemplate);
  }
  // Parks the toast where its slide begins, for an assigned container as well as one from the
  // template.
  ForceMoveTo(_startPosition);
  _languageChanged = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { OnLanguageChanged(); });
}

void GlobalMessage::OnLanguageChanged() {
  // Messages without a key keep their text. DisplaySeconds is left as it was worked out from the
  // earlier language.
  for (MessageParam& waiting : _showQueue)
    if (!waiting.Key.empty()) waiting.Text = LocalizationController::Get(waiting.Key);
  // _currentKey is not cleared when a toast ends, so IsShowing keeps a finished one from being
  // rewritten.
  if (!_currentKey.empty() && _messageLabel && IsShowing()) _messageLabel->SetText(LocalizationController::Get(_currentKey));
}

engine::RectTransform* GlobalMessage::Container() const { return _container.Get(); }

std::string GlobalMessage::CurrentText() const { return _messageLabel ? _messageLabel->Text() : std::string(); }

void GlobalMessage::ForceMoveTo(glm::vec2 position) {
  _moveTween.Stop();
  if (_container) _container->SetAnchoredPosition(position);
}

void GlobalMessage::Show(const std::string& text, bool addToQueue) { Enqueue(MessageParam(text), addToQueue); }

void GlobalMessage::ShowLocalized(const std::string& key, bool addToQueue) {
  Enqueue(MessageParam(LocalizationController::Get(key), key), addToQueue);
}

void GlobalMessage::Enqueue(MessageParam message, bool addToQueue) {
  if (IsBlank(message.Text)) return;
  if (IsShowing() && addToQueue) {
    _showQueue.push_back(std::move(message));
    return;
  }
  // Reached when nothing shows or when the caller will not wait. The queue is kept, and goes on
  // after this message.
  StartShow(std::move(message));
}

void GlobalMessage::StartShow(MessageParam message) {
  _showRoutine.Stop();
  // The slide has a handle of its own and is stopped too, so that it cannot pull against the next
  // one.
  _moveTween.Stop();
  _showRoutine = StartRoutine(ShowRoutine(std::move(message)));
}

engine::Routine GlobalMessage::ShowRoutine(MessageParam message) {
  _currentKey = message.Key;
  if (_messageLabel) _messageLabel->SetText(message.Text);
  // A replaced message may have stopped halfway, so each slide starts from the same place.
  ForceMoveTo(_startPosition);
  if (_container) {
    _moveTween = engine::UiTween::Move(*_container, _finishPosition, {.duration = _moveSeconds, .ease = engine::Ease::OutQuad});
    co_await _moveTween;
  }
  // Waited even without a container, so queued messages keep their pace.
  co_await engine::WaitForSecondsRealtime{message.DisplaySeconds};
  if (_container) {
    _moveTween = engine::UiTween::Move(*_container, _startPosition, {.duration = _moveSeconds, .ease = engine::Ease::InQuad});
    co_await _moveTween;
  }
  // Messages queued during the slide out are found here, since IsShowing stays true until the
  // routine ends.
  if (_showQueue.empty()) co_return;
  // Moved out first, because pop_front destroys the element.
  MessageParam next = std::move(_showQueue.front());
  _showQueue.pop_front();
  // Started from a routine of this host, the next show replaces this finished one.
  _showRoutine = StartRoutine(ShowRoutine(std::move(next)));
}

}  // namespace game
