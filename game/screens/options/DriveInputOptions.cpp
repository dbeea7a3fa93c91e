/*
 * Builds three setting rows, each with a caption, a value and two arrow buttons, and steps the
 * values through fixed lists. A click goes through Step, which finds the choice nearest to the
 * value in use, moves one place, stores the result in the user options and redraws the row.
 * Reading goes through PadDriveAxes and writing through UserOptions, so a row shows what the
 * driving input reports and not merely what was stored.
 */
#include "game/screens/options/DriveInputOptions.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiLayoutGroup.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/UserOptions.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/screens/options/KeyBindingsPanel.hpp"
#include "game/screens/options/OptionsRowFactory.hpp"
#include "game/vehicle/input/PadDriveAxes.hpp"

namespace game {

STREETLINE_COMPONENT(DriveInputOptions);

namespace {

// The stored option that Step writes. Step calls this only once the user options are initialized.
PersistentFloat& Option(DriveInputOptions::Setting setting) {
  UserOptions& options = UserOptions::Instance();
  switch (setting) {
    case DriveInputOptions::Setting::Deadzone: return options.PadDeadzone();
    case DriveInputOptions::Setting::ResponseCurve: return options.PadResponseCurve();
    case DriveInputOptions::Setting::KeyboardSteeringTime: break;
  }
  // The last setting leaves the switch by break, so this return also covers a value outside the
  // enumerators.
  return options.KeyboardSteeringTime();
}

// The read side of Option. Both must map a setting to the same quantity, or a click would change
// one value while the row shows another.
float Applied(DriveInputOptions::Setting setting) {
  switch (setting) {
    case DriveInputOptions::Setting::Deadzone: return PadDriveAxes::Deadzone();
    case DriveInputOptions::Setting::ResponseCurve: return PadDriveAxes::ResponseCurve();
    case DriveInputOptions::Setting::KeyboardSteeringTime: break;
  }
  return PadDriveAxes::KeyboardSteeringTime();
}

}  // namespace

void DriveInputOptions::Visit(engine::Archive& a) { a.Field("_list", _list); }

// The lists must be non-empty and ascending: CurrentIndex takes an element without checking, and
// the right arrow means a larger value just because the next entry is larger. They are static, so
// the returned reference stays valid.
const std::vector<float>& DriveInputOptions::Choices(Setting setting) {
  static const std::vector<float> deadzones{0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f};
  // Above 1 the stick is gentler round the centre and still full at the end.
  static const std::vector<float> curves{0.5f, 0.75f, 1, 1.5f, 2, 2.5f, 3};
  // Today's 0.1 s, and slower keys for players who want them.
  static const std::vector<float> steeringTimes{0.05f, 0.1f, 0.15f, 0.2f, 0.3f, 0.5f, 0.75f, 1};
  switch (setting) {
    case Setting::Deadzone: return deadzones;
    case Setting::ResponseCurve: return curves;
    case Setting::KeyboardSteeringTime: break;
  }
  return steeringTimes;
}

int DriveInputOptions::CurrentIndex(Setting setting) {
  const std::vector<float>& choices = Choices(setting);
  const float value = Applied(setting);
  // The value in use need not be in the list. A deadzone of 0.12 is 0.02 from 0.1 and 0.03 from
  // 0.15, so index 2 is chosen; on an exact tie the earlier entry wins.
  const auto nearest = std::min_element(choices.begin(), choices.end(), [value](float a, float b) {
    return std::abs(a - value) < std::abs(b - value);
  });
  return static_cast<int>(nearest - choices.begin());
}

// Deadzones are fractions shown as whole percents: 0.05 reads "5 %". A curve of 1.5 reads "1.50"
// and a time of 0.1 reads "0.10 s".
std::string DriveInputOptions::Text(Setting setting, float value) {
  switch (setting) {
    case Setting::Deadzone: return fmt::format("{:.0f} %", value * 100);
    case Setting::ResponseCurve: return fmt::format("{:.2f}", value);
    case Setting::KeyboardSteeringTime: break;
  }
  return fmt::format("{:.2f} s", value);
}

void DriveInputOptions::Step(Setting setting, int direction) {
  const std::vector<float>& choices = Choices(setting);
  // Steps stop at the ends instead of wrapping. From a deadzone of 0.12, one step right goes from
  // index 2 to 3, so 0.15; at 0.5 it stays there.
  const int index = std::clamp(CurrentIndex(setting) + direction, 0, static_cast<int>(choices.size()) - 1);
  // Before the options are ready nothing is stored, and the redraw below shows the unchanged
  // value.
  if (UserOptions::Instance().IsInitialized()) Option(setting).SetValue(choices[static_cast<std::size_t>(index)]);
  for (Row& row : _rows)
    if (row.setting == setting) Show(row);
}

// The text as displayed, read from the row's own label; empty when the row has not been built or
// its label is gone.
std::string DriveInputOptions::Shown(Setting setting) const {
  for (const Row& row : _rows)
    if (row.setting == setting && row.Value) return row.Value->Text();
  return {};
}

void DriveInputOptions::AddRow(engine::Transform& list, Setting setting, const char* captionKey) {
  engine::GameObject* line = engine::UiFactory::CreateElement("Setting", list, {KeyBindingsPanel::kRowWidth, 64});
  line->AddComponent<engine::HorizontalLayoutGroup>();
  engine::UiText* caption = OptionsRowFactory::Caption(line->GetTransform(), "Caption", KeyBindingsPanel::kCaptionWidth, 64);
  caption->SetText(LocalizationController::Get(captionKey));
  caption->SetAutoSize(true, 18, 30);
  // What the caption and both buttons leave of the row, less 10 units for spacing, so the value
  // column follows when the shared widths change.
  const float side = 56, value = KeyBindingsPanel::kRowWidth - KeyBindingsPanel::kCaptionWidth - 2 * side - 10;
  OptionsRow left = OptionsRowFactory::Button(line->GetTransform(), "Left", side, 60);
  left.Label->SetText("<");
  engine::UiText* shown = OptionsRowFactory::Caption(line->GetTransform(), "Value", value, 64);
  shown->SetAlignment(engine::TextAnchor::MiddleCenter);
  OptionsRow right = OptionsRowFactory::Button(line->GetTransform(), "Right", side, 60);
  right.Label->SetText(">");
  Row& row = _rows.emplace_back();
  row.setting = setting;
  row.Value = shown;
  // The callback captures the setting and not the row, so it does not depend on where the row lies
  // in the vector. The subscription is stored in the row and lives as long as it does.
  row.Left = left.Button->Clicked.Subscribe([this, setting] { Step(setting, -1); });
  row.Right = right.Button->Clicked.Subscribe([this, setting] { Step(setting, 1); });
  Show(row);
}

void DriveInputOptions::Start() {
  // Without a configured list the rows go under this component's own object.
  engine::GameObject* list = _list ? _list.Get() : GetGameObject();
  // Room for the three rows below, so adding them does not move earlier ones together with their
  // subscriptions.
  _rows.reserve(3);
  AddRow(list->GetTransform(), Setting::Deadzone, "ui.options.padDeadzone");
  AddRow(list->GetTransform(), Setting::ResponseCurve, "ui.options.padCurve");
  AddRow(list->GetTransform(), Setting::KeyboardSteeringTime, "ui.options.keySteering");
}

void DriveInputOptions::Show(Row& row) {
  // Shows the nearest choice, not the raw value: a deadzone of 0.12 reads "10 %", the entry from
  // which the next click steps.
  if (engine::UiText* text = row.Value.Get()) text->SetText(Text(row.setting, Choices(row.setting)[static_cast<std::size_t>(CurrentIndex(row.setting))]));
}

}  // namespace game
