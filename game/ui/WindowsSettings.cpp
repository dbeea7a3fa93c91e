#include "game/ui/WindowsSettings.hpp"

#include "engine/core/Log.hpp"

namespace game {

void WindowsSettings::Visit(engine::Archive& a) {
  // Stored as a list of entries; the type inside each entry is its key.
  std::vector<WindowData> list;
  for (const auto& [type, data] : Items) list.push_back(data);
  a.Field("Items", list);
  if (a.IsSaving()) return;
  Items.clear();
  for (auto& data : list) {
    if (Items.contains(data.Type))
      engine::log::Warning("[WindowsSettings::Visit] Window type '{0}' listed twice, keeping the last",
                           engine::EnumToName(data.Type));
    Items[data.Type] = std::move(data);
  }
}

const WindowData* WindowsSettings::Find(WindowType type) const {
  auto it = Items.find(type);
  return it == Items.end() ? nullptr : &it->second;
}

}  // namespace game
