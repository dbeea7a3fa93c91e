#pragma once
// Steps through a list of car ids with a left and a right button, wrapping at both ends.
#include <cstdint>
#include <list>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class UiButton;
}

namespace game {

class CarSelector : public engine::Component {
 public:
  engine::Event<std::int32_t> Selected;

  void Visit(engine::Archive& a) override;
  void Init();
  void UpdateData(const std::vector<std::int32_t>& ids);
  // False (nothing raised) when the id is not in the list.
  bool Select(std::int32_t id);
  bool Contains(std::int32_t id) const;
  std::int32_t SelectedId() const { return _selectedId; }
  void Next();
  void Previous();

 private:
  engine::Ref<engine::UiButton> _leftButton, _rightButton;
  engine::Subscription _leftClick, _rightClick;
  std::list<std::int32_t> _ids;
  std::list<std::int32_t>::iterator _id = _ids.end();
  std::int32_t _selectedId = 0;
};

}  // namespace game
