/*
 * Builds a car's look from its catalog rows and maps that look to its stored JSON members. A new
 * field has to be added both to FromCatalog() and to Visit(), or it is lost on one of the two
 * ways.
 */
#include "game/data/CustomizationData.hpp"

#include "game/catalogs/CarItem.hpp"
#include "game/foundation/ColorJsonConverter.hpp"

namespace game {

CustomizationData CustomizationData::FromCatalog(const CarItem& car) {
  CustomizationData data;
  // A car without a linked customization row keeps the struct's defaults; the nitro row is tested
  // separately, so either may be absent.
  if (const CarCustomizationItem* look = car.Customization) {
    data.BodyColor = look->BodyColor;
    data.WindowsColor = look->WindowsColor;
    data.WheelsColor = look->WheelsColor;
    data.Camber = look->CamberValue;
    data.Clearance = look->ClearanceValue;
    data.WheelId = look->WheelId;
    data.Number = look->Number;
  }
  if (car.Nitro) data.HaveNitro = car.Nitro->Have;
  return data;
}

void CustomizationData::Visit(engine::Archive& a) {
  // These names are the keys in stored records, so renaming one would cut off values saved under
  // the old name.
  ColorJsonConverter::Field(a, "body_color", BodyColor);
  ColorJsonConverter::Field(a, "windows_color", WindowsColor);
  ColorJsonConverter::Field(a, "wheels_color", WheelsColor);
  a.Field("camber", Camber);
  a.Field("clearance", Clearance);
  a.Field("wheel_id", WheelId);
  a.Field("number", Number);
  a.Field("have_nitro", HaveNitro);
}

}  // namespace game
