#pragma once
// A persisted picture, kept as PNG in Base64. It reads back as RGB with point
// filtering. An empty picture is kept as an empty text.
#include "engine/core/Image.hpp"
#include "game/data/PersistentType.hpp"

namespace game {

class PersistentTexture : public PersistentType<engine::Image> {
 public:
  using PersistentType::PersistentType;
  using PersistentType::SetValue;

 protected:
  std::optional<engine::Image> GetValue(const std::string& key, IPersistentDataHandler& handler) override;
  void SetValue(const std::string& key, const engine::Image& value, IPersistentDataHandler& handler) override;
};

}  // namespace game
