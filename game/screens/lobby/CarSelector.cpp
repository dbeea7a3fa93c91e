/*
 * Steps through a list of car ids with two buttons, going round at both ends. UpdateData sets the
 * list; Next and Previous work out a neighbour and pass it to Select, which stores it and raises
 * Selected.
 */
#include "game/screens/lobby/CarSelector.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"

namespace game {

STREETLINE_COMPONENT(CarSelector);

void CarSelector::Visit(engine::Archive& a) {
  a.Field("_leftButton", _leftButton);
  a.Field("_rightButton", _rightButton);
}

void CarSelector::Init() {
  if (engine::UiButton* left = _leftButton.Get()) _leftClick = left->Clicked.Subscribe([this] { Previous(); });
  if (engine::UiButton* right = _rightButton.Get()) _rightClick = right->Clicked.Subscribe([this] { Next(); });
}

void CarSelector::UpdateData(const std::vector<std::int32_t>& ids) {
  _ids.assign(ids.begin(), ids.end());
  // Replacing the contents invalidates the old iterator. The end stands for no position, and
  // Selected is not raised here.
  _id = _ids.end();
}

bool CarSelector::Contains(std::int32_t id) const { return std::find(_ids.begin(), _ids.end(), id) != _ids.end(); }

bool CarSelector::Select(std::int32_t id) {
  const auto found = std::find(_ids.begin(), _ids.end(), id);
  if (found == _ids.end()) return false;
  // The state is stored before the event, so subscribers already see the new choice. Choosing the
  // same id again raises it again.
  _id = found;
  _selectedId = id;
  Selected.Raise(id);
  return true;
}

void CarSelector::Next() {
  if (_ids.empty()) return;
  // From {3, 5, 8}, 8 leads back to 3, and with no position yet the first id is taken. Select
  // searches by value, so stepping counts on distinct ids.
  auto next = _id == _ids.end() ? _ids.begin() : std::next(_id);
  if (next == _ids.end()) next = _ids.begin();
  Select(*next);
}

void CarSelector::Previous() {
  if (_ids.empty()) return;
  // With no position, or at the first id, this goes to the last one. The empty list has returned
  // above, so there is an element before the end.
  auto previous = _id == _ids.end() || _id == _ids.begin() ? std::prev(_ids.end()) : std::prev(_id);
  Select(*previous);
}

}  // namespace game
