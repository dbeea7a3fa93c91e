/*
 * Wraps a car id in OfferParameters and asks the scene's window controller, when there is one, to
 * show the offer.
 */
#include "game/ui/WindowsOpener.hpp"

#include "game/ui/OfferParameters.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

bool WindowsOpener::TryShowOffer(std::int32_t carId) {
  OfferParameters parameters;
  parameters.CarId = carId;
  if (auto* windows = WindowsController::Instance()) windows->Show(WindowType::Offer, parameters);
  return true;
}

}  // namespace game
