/*
 * Turns a method, a path and form fields into a finished Reply without touching the network.
 * Answer sends POST requests under /api/ to Api, serves the configuration itself, and leaves the
 * remaining GET requests to File for pictures and small HTML pages. Load must succeed first; from
 * then on the parsed fixtures are only read, so requests on several threads share them without a
 * lock. Fixture text may contain {base}, which is filled in last, once the reply is otherwise
 * complete.
 */
#include "tools/dev-server/DevServerRoutes.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace devserver {
namespace {

// Result codes of the API that this server answers with.
constexpr int kNotError = 0;
constexpr int kItemNotExist = 214;
constexpr int kBadRequest = 720;
constexpr int kNotCorrectParams = 6110;
constexpr long long kNewsKit = 7001;

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "a%20b+c" gives "a b c". A percent sign without two hex digits after it is kept as it stands, so
// "5%" comes through unchanged.
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && Hex(text[i + 1]) >= 0 &&
               Hex(text[i + 2]) >= 0) {
      out += static_cast<char>(Hex(text[i + 1]) * 16 + Hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

const std::string* Field(const Form& form, std::string_view name) {
  // The first match wins when a name is repeated. The pointer refers into the form and lasts only
  // as long as it does.
  for (const auto& [key, value] : form)
    if (key == name) return &value;
  return nullptr;
}

bool HasAll(const Form& form, std::initializer_list<std::string_view> names) {
  return std::all_of(names.begin(), names.end(), [&](std::string_view n) {
    // An empty value counts as missing. Api relies on this check when it dereferences Field's
    // result without testing it for null.
    const std::string* value = Field(form, n);
    return value && !value->empty();
  });
}

Reply Json(const nlohmann::json& j, int status = 200) { return Reply{status, j.dump(), "application/json", true}; }
Reply Code(int code) { return Json({{"Error", code}}); }

bool ReadJson(const std::string& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  out = nlohmann::json::parse(in, nullptr, false);
  if (out.is_discarded()) {
    error = path + " is not valid JSON";
    return false;
  }
  return true;
}

std::vector<int> Ids(const std::string& list) {
  std::vector<int> ids;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    try {
      // stoi stops at the first non-digit, so "3,x,7b" gives 3 and 7; an entry with no leading
      // number or one too big for int is dropped.
      ids.push_back(std::stoi(item));
    } catch (const std::exception&) {
    }
  }
  return ids;
}

// A fixture name: letters, digits, '-' and '_' only, so no path escapes the folder.
bool SafeName(std::string_view name) {
  return !name.empty() && name.size() < 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that contains `from` is not
  // expanded again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

Form ParseForm(const std::string& body) {
  Form form;
  std::size_t start = 0;
  // Pairs are split before decoding, so an encoded & or = stays part of its value. "a=1&&b=2=3&c"
  // yields a=1, b=2=3 and c with an empty value.
  while (start < body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string_view pair(body.data() + start, end - start);
    const std::size_t eq = pair.find('=');
    if (!pair.empty()) {
      if (eq == std::string_view::npos) form.emplace_back(Decode(pair), "");
      else form.emplace_back(Decode(pair.substr(0, eq)), Decode(pair.substr(eq + 1)));
    }
    start = end + 1;
  }
  return form;
}

bool Routes::Load(const std::string& dir, std::string& error) {
  _dir = dir;
  return ReadJson(dir + "/config.json", _config, error) && ReadJson(dir + "/base-info.json", _baseInfo, error) &&
         ReadJson(dir + "/games.json", _games, error) && ReadJson(dir + "/news.json", _news, error);
}

Reply Routes::Answer(const std::string& method, const std::string& path, const Form& form,
                     const std::string& base) const {
  Reply reply;
  if (method == "POST" && path.rfind("/api/", 0) == 0) {
    reply = Api(path, form);
  } else if (method == "GET" && path.rfind("/Config_Pellax_", 0) == 0 && path.size() > 20 &&
             path.substr(path.size() - 5) == ".json" && SafeName(path.substr(15, path.size() - 20))) {
    // 15 is the length of the prefix and 20 that of prefix and ".json" together, so the name
    // between them has at least one character.
    reply = Json(_config);
  } else if (method == "GET") {
    reply = File(path);
  } else {
    reply = Json({{"Error", kBadRequest}}, 405);
  }
  // PNG bytes match neither test and pass through untouched. The base ends in a slash, so a
  // fixture needs none after {base}.
  if (reply.json || reply.contentType == "text/html") ReplaceAll(reply.body, "{base}", base);
  return reply;
}

Reply Routes::Api(const std::string& path, const Form& form) const {
  if (path == "/api/Game/Enter") {
    // Missing fields are reported in the JSON body under HTTP 200; the 404 at the end is kept for
    // unknown routes.
    if (!HasAll(form, {"uid", "store", "game"})) return Code(kNotCorrectParams);
    return Json({{"Error", kNotError}, {"Value", kNewsKit}});
  }
  if (path == "/api/Game/Get/BaseInfo") {
    if (!HasAll(form, {"store", "game"})) return Code(kNotCorrectParams);
    return Json(_baseInfo);
  }
  if (path == "/api/Game/Get/Info") {
    if (!HasAll(form, {"games", "store", "game", "lang"})) return Code(kNotCorrectParams);
    nlohmann::json items = nlohmann::json::array();
    // Items follow the order of the request: "3,1,3" returns game 3 twice, and ids without a
    // fixture are left out silently.
    for (int id : Ids(*Field(form, "games")))
      for (const auto& game : _games)
        if (game.value("Game", -1) == id) items.push_back(game);
    return Json({{"Error", kNotError}, {"Items", items}});
  }
  if (path == "/api/News/Get/Alone") {
    if (!HasAll(form, {"newsId", "game", "lang"})) return Code(kNotCorrectParams);
    const auto ids = Ids(*Field(form, "newsId"));
    for (const auto& news : _news)
      if (!ids.empty() && news.value("Id", -1) == ids.front()) return Json({{"Error", kNotError}, {"Value", news}});
    return Code(kItemNotExist);
  }
  return Json({{"Error", kBadRequest}}, 404);
}

Reply Routes::File(const std::string& path) const {
  // Starts after the leading slash: "/news/a" splits into "news" and "a". A further slash stays in
  // the name, where SafeName rejects it.
  const auto slash = path.find('/', 1);
  if (slash == std::string::npos) return Reply{404, "not found", "text/plain", false};
  const std::string folder = path.substr(1, slash - 1);
  std::string name = path.substr(slash + 1);
  if (folder == "pictures" && name.size() > 4 && name.substr(name.size() - 4) == ".png" &&
      SafeName(name.substr(0, name.size() - 4))) {
    std::ifstream in(_dir + "/pictures/" + name, std::ios::binary);
    if (!in) return Reply{404, "not found", "text/plain", false};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Reply{200, bytes.str(), "image/png", false};
  }
  if ((folder == "games" || folder == "news" || folder == "store") && SafeName(name)) {
    return Reply{200, "<!doctype html><title>" + name + "</title><h1>" + name + "</h1><p>Served by {base}</p>",
                 "text/html", false};
  }
  return Reply{404, "not found", "text/plain", false};
}

}  // namespace devserver
