/*
 * Joins header and reward into one world label on the banner's object. Each setter redraws at once
 * if the object is active, and OnEnable redraws with the stored texts. _shownOn remembers which
 * screen got the label, so Update can repeat it when the scene has a different one.
 */
#include "game/race/CheckPointBanner.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "game/race/RaceScene.hpp"

namespace game {

STREETLINE_COMPONENT(CheckPointBanner);

void CheckPointBanner::SetHeaderLabel(const std::string& text) {
  _header = text;
  Refresh();
}

void CheckPointBanner::SetRewardLabel(const std::string& text) {
  _reward = text;
  Refresh();
}

void CheckPointBanner::Refresh() {
  if (!GetGameObject() || !IsActiveAndEnabled()) return;
  const std::string text = _reward.empty() ? _header : _header + "\n" + _reward;
  RaceUi& ui = RaceScene::Of(*GetGameObject()->GetScene()).Ui();
  ui.SetWorldLabel(*GetGameObject(), text, Height, VisibleDistance);
  // Used for comparing addresses in Update and not dereferenced.
  _shownOn = &ui;
}

void CheckPointBanner::Update() {
  if (RaceScene* scene = RaceScene::Instance(); scene && &scene->Ui() != _shownOn && !_header.empty()) Refresh();
}

void CheckPointBanner::OnDisable() {
  if (RaceScene* scene = RaceScene::Instance()) scene->Ui().SetWorldLabel(*GetGameObject(), "", 0, 0);
}

}  // namespace game
