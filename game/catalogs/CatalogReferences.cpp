/*
 * Picks a store's table by address, so the pointer is valid only while this object lives.
 */
#include "game/catalogs/CatalogReferences.hpp"

namespace game {

const CatalogTable* CatalogReferences::GetTable(game::Store store) const {
  switch (store) {
    case Store::GooglePlay: return &GooglePlay;
    case Store::IOS: return &IOS;
    case Store::Zindora: return &Zindora;
    default: return nullptr;
  }
}

}  // namespace game
