/*
 * Routes each request either to the installed requester or to a single post of its own, and
 * reports through the callbacks in both cases.
 */
#include "game/net/WebController.hpp"

#include "engine/net/WebClient.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/net/Settings.hpp"

namespace game::dal {
namespace {

CustomRequesterToServer& External() { return LastingState<CustomRequesterToServer>(); }

}  // namespace

void WebController::SetExternalRequestToServer(CustomRequesterToServer requester) {
  External() = std::move(requester);
}

void WebController::RequestToServerAsync(const DataTransportTask& task, SuccessText success, FailText fail) {
  // Both are needed: with the flag set but no requester installed, the plain post below is used.
  if (Settings::UseCustomTransport() && External()) {
    External()(task, std::move(success), std::move(fail));
    return;
  }
  auto request = engine::net::Send(engine::net::WebRequest::Post(task.Address, task.Parameters));
  // The callbacks move into the handler because the reply comes after this method has returned.
  request->OnDone([success = std::move(success), fail = std::move(fail)](const engine::net::WebRequest& r) {
    if (r.Succeeded()) {
      if (success) success(r.Body());
    } else if (fail) {
      fail(r.Error());
    }
  });
}

}  // namespace game::dal
