#pragma once

namespace game {

// Marks the classes that carry what a window needs when it is shown.
class IWindowParameters {
 public:
  virtual ~IWindowParameters() = default;
};

// Parameters of a window with tabs: which tab to open.
template <class TEnum>
class WindowTabulatedParameters : public IWindowParameters {
 public:
  explicit WindowTabulatedParameters(TEnum type = TEnum{}) : _type(type) {}
  TEnum Type() const { return _type; }

 private:
  TEnum _type;
};

}  // namespace game
