#pragma once
// Analytics stay on this machine: each event is one JSON line appended to a
// local file, and only after the player agreed. Nothing is sent anywhere.
#include <map>
#include <string>

namespace engine::platform {

class AnalyticsFile {
 public:
  explicit AnalyticsFile(std::string path) : _path(std::move(path)) {}

  // Without consent events are dropped, not kept for later.
  void SetConsent(bool granted) { _consent = granted; }
  bool HasConsent() const { return _consent; }

  // {"time":"2026-12-25T10:00:00Z","event":NAME,"params":{...}}; false when
  // dropped or the file cannot be written.
  bool Write(const std::string& name, const std::map<std::string, std::string>& params = {});
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
  bool _consent = false;
};

}  // namespace engine::platform
