#pragma once
// The answers of the development server: the remote configuration file, the
// API routes the game uses, the pictures and the pages its links lead to.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

using Form = std::vector<std::pair<std::string, std::string>>;
// Decodes an URL-encoded form body, keeping the order of its fields.
Form ParseForm(const std::string& body);

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  bool json = true;
};

class Routes {
 public:
  // Reads config.json, base-info.json, games.json and news.json from `dir`.
  bool Load(const std::string& dir, std::string& error);
  // `base` is the server's own address; fixtures write it as "{base}".
  Reply Answer(const std::string& method, const std::string& path, const Form& form, const std::string& base) const;

 private:
  Reply Api(const std::string& path, const Form& form) const;
  Reply File(const std::string& path) const;
  std::string _dir;
  nlohmann::json _config, _baseInfo, _games, _news;
};

}  // namespace devserver
