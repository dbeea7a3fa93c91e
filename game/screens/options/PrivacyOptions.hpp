#pragma once
// The privacy options: whether the game may keep usage statistics (the
// analytics events, written to a local file only). Asked in a dialog the
// options window opens; the answer is kept in the profile.
namespace engine {
class Transform;
class UiButton;
}  // namespace engine

namespace game {

class PrivacyOptions {
 public:
  // Analytics exist in every build, so the choice is always offered.
  static bool IsPrivacyOptionsRequired() { return true; }
  static void ShowPrivacyOptions();
  // The options window's privacy button, at the bottom left of `panel`.
  static engine::UiButton* AddButton(engine::Transform& panel);
};

}  // namespace game
