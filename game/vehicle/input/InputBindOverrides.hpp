#pragma once
// The keys the player chose instead of the fixed table's, kept with the
// profile as "key_binds_<code>". A code without a choice keeps its table key
// and label. Giving an action a key that another action holds swaps them.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/Singleton.hpp"
#include "game/data/PersistentIntDictionary.hpp"
#include "game/vehicle/input/InputBindHelper.hpp"

namespace game {

class InputBindOverrides : public Singleton<InputBindOverrides> {
 public:
  void Init(std::shared_ptr<IPersistentDataHandler> handler);
  bool IsInitialized() const { return static_cast<bool>(_handler); }

  // The codes the player may rebind, in the order the options list them.
  static const std::vector<BindCode>& Rebindable();
  // The keys a code may take: letters, space, shift and the arrows.
  static bool IsAssignable(int key);

  int KeyFor(BindCode code);
  std::string LabelFor(BindCode code);
  // False (nothing stored) for a code that is not rebindable or a key it may not take.
  bool Rebind(BindCode code, int key);
  void ResetAll();

 private:
  friend class Singleton<InputBindOverrides>;
  friend std::default_delete<InputBindOverrides>;
  InputBindOverrides() = default;
  ~InputBindOverrides() = default;
  int KeyFor(BindCode code, const InputBindHelper::Bind& table);

  std::shared_ptr<IPersistentDataHandler> _handler;
  std::unique_ptr<PersistentIntDictionary<std::int32_t>> _keys;
};

}  // namespace game
