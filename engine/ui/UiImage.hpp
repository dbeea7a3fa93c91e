/*
 * Holds the settings of one UI picture: which sprite it shows, by name, and whether that is drawn
 * plain, 9-sliced or partly filled. The inline setters only store their value, so the choices come
 * together when Populate writes into the draw list. The fill fields form one group, as the meaning
 * of the origin depends on the fill method.
 */
#pragma once
// A sprite of the UI atlas: stretched, 9-sliced or partly filled.
#include <string>

#include "engine/core/EnumNames.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

struct Sprite;

// Each enumerator has its name pair at the end of the header, so a new one belongs in both places.
enum class UiImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class UiFillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class UiImage : public Graphic {
 public:
  void Visit(Archive& a) override;

  const std::string& SpriteName() const { return _sprite; }
  void SetSprite(std::string name) { _sprite = std::move(name); }
  UiImageType Type() const { return _type; }
  void SetType(UiImageType type) { _type = type; }
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  UiFillMethod FillMethod() const { return _fillMethod; }
  void SetFillMethod(UiFillMethod method) { _fillMethod = method; }
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }

  void Populate(UiDrawList& list, float alpha) override;

 private:
  void PopulateSliced(UiDrawList& list, const Sprite& sprite, const Color& color);
  void PopulateFilled(UiDrawList& list, const Sprite& sprite, const Color& color);
  void PopulateRadial(UiDrawList& list, const Sprite& sprite, const Color& color);

  std::string _sprite = "White";
  std::string _missingReported;
  UiImageType _type = UiImageType::Simple;
  UiFillMethod _fillMethod = UiFillMethod::Horizontal;
  // Kept when the method changes, so the same number then names another edge: 1 is right for
  // Horizontal but top for Vertical.
  int _fillOrigin = 0;
  float _fillAmount = 1;
  bool _fillClockwise = true;
  bool _preserveAspect = false;
  float _borderScale = 1;  // canvas units per sprite border pixel
};

}  // namespace engine

// Stands outside the namespace, hence the fully qualified names.
STREETLINE_ENUM_NAMES(engine::UiImageType, {engine::UiImageType::Simple, "Simple"},
                      {engine::UiImageType::Sliced, "Sliced"}, {engine::UiImageType::Filled, "Filled"});
STREETLINE_ENUM_NAMES(engine::UiFillMethod, {engine::UiFillMethod::Horizontal, "Horizontal"},
                      {engine::UiFillMethod::Vertical, "Vertical"}, {engine::UiFillMethod::Radial360, "Radial360"});
