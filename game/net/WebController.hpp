#pragma once
// How the server client sends: its own web client, or the transport the game
// installs at start-up (TransferHelper, which retries).
#include <functional>
#include <string>

#include "engine/net/WebRequest.hpp"

namespace game::dal {

struct DataTransportTask {
  engine::net::FormFields Parameters;  // the form, in order
  std::string Address;                  // the full URL
};

using SuccessText = std::function<void(const std::string& body)>;
using FailText = std::function<void(const std::string& error)>;
using CustomRequesterToServer = std::function<void(const DataTransportTask&, SuccessText, FailText)>;

class WebController {
 public:
  static void SetExternalRequestToServer(CustomRequesterToServer requester);
  // The custom transport when the settings ask for it; else one plain form post.
  static void RequestToServerAsync(const DataTransportTask& task, SuccessText success, FailText fail);
};

}  // namespace game::dal
