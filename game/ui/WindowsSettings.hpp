#pragma once
// Which template each window type is made from, and whether it is a popup
// (shown over the current window) or single (not opened again over itself).
#include <map>
#include <string>
#include <vector>

#include "game/foundation/SingletonAsset.hpp"
#include "game/ui/WindowType.hpp"

namespace game {

struct WindowData {
  std::string Template;  // content/templates/<Template>.json
  WindowType Type = WindowType::Unknown;
  bool IsPopup = false;
  bool IsSingle = true;

  void Visit(engine::Archive& a) {
    a.Field("Template", Template);
    a.Field("Type", Type);
    a.Field("IsPopup", IsPopup);
    a.Field("IsSingle", IsSingle);
  }
};

class WindowsSettings : public SingletonAsset<WindowsSettings> {
 public:
  static constexpr AssetAttribute Asset{"Settings", "WindowsSettings", "json"};

  std::map<WindowType, WindowData> Items;

  void Visit(engine::Archive& a) override;
  const WindowData* Find(WindowType type) const;
};

}  // namespace game
