/*
 * Looks up slots and routes by scanning the layout's vectors in order. Returned pointers aim into
 * those vectors, so resizing them or destroying the layout leaves the pointers dangling.
 */
#include "game/city/CityLayout.hpp"

namespace game {

const Slot* CityLayout::FindSlot(std::string_view name) const {
  for (const auto& s : slots)
    if (s.name == name) return &s;
  return nullptr;
}

const Route* CityLayout::FindRoute(std::string_view name) const {
  for (const auto& r : routes)
    if (r.name == name) return &r;
  return nullptr;
}

std::vector<const Slot*> CityLayout::SlotsWithPrefix(std::string_view prefix) const {
  std::vector<const Slot*> out;
  for (const auto& s : slots)
    if (std::string_view(s.name).substr(0, prefix.size()) == prefix) out.push_back(&s);
  return out;
}

}  // namespace game
