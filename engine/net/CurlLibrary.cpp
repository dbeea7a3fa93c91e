/*
 * Opens libcurl at run time and fills a table with pointers to the functions the engine needs.
 * Load does the work once under call_once; later calls return the same pointer or the same error,
 * so a failure is not retried.
 */
#include "engine/net/CurlLibrary.hpp"

#include <dlfcn.h>

#include <mutex>

namespace engine::net {
namespace {

template <typename Function>
bool Bind(void* handle, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  // Keeps only the first missing name; later calls still run and do not overwrite it.
  if (!function && missing.empty()) missing = name;
  return function != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(std::string& error) {
  static std::once_flag once;
  static CurlLibrary library;
  static const CurlLibrary* loaded = nullptr;
  static std::string loadError;
  std::call_once(once, [] {
    // Never closed: curl's global state lives as long as the process.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      loadError = std::string("libcurl cannot be opened: ") + (why ? why : "unknown error");
      return;
    }
    CurlLibrary& l = library;
    std::string missing;
    Bind(handle, "curl_global_init", l.globalInit, missing);
    Bind(handle, "curl_multi_init", l.multiInit, missing);
    Bind(handle, "curl_multi_cleanup", l.multiCleanup, missing);
    Bind(handle, "curl_multi_add_handle", l.multiAddHandle, missing);
    Bind(handle, "curl_multi_remove_handle", l.multiRemoveHandle, missing);
    Bind(handle, "curl_multi_perform", l.multiPerform, missing);
    Bind(handle, "curl_multi_info_read", l.multiInfoRead, missing);
    Bind(handle, "curl_multi_poll", l.multiPoll, missing);
    Bind(handle, "curl_multi_wakeup", l.multiWakeup, missing);
    Bind(handle, "curl_easy_init", l.easyInit, missing);
    Bind(handle, "curl_easy_cleanup", l.easyCleanup, missing);
    Bind(handle, "curl_easy_setopt", l.easySetopt, missing);
    Bind(handle, "curl_easy_getinfo", l.easyGetinfo, missing);
    Bind(handle, "curl_easy_strerror", l.easyStrerror, missing);
    // Tested before the first call through the table, since globalInit itself may be null.
    if (!missing.empty()) {
      loadError = "libcurl lacks " + missing;
      return;
    }
    if (l.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      loadError = "libcurl did not initialise";
      return;
    }
    // Set last, so a non-null pointer means that the functions were found and curl is initialised.
    loaded = &library;
  });
  // error is written only on failure; on success the caller's string is untouched.
  if (!loaded) error = loadError;
  return loaded;
}

}  // namespace engine::net
