#pragma once
#include "game/foundation/SingletonBehaviour.hpp"

namespace game {

// A plain busy overlay over everything, shown and hidden by its callers.
class GlobalLoading : public SingletonBehaviour<GlobalLoading> {
 public:
  bool Persistent() const override { return true; }
  void Visit(engine::Archive& a) override;
  void Show();
  void Hide();
  bool IsShown() const;

 protected:
  void OnSingletonAwake() override;

 private:
  engine::Ref<engine::GameObject> _container;
};

}  // namespace game
