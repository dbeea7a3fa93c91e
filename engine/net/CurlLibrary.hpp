#pragma once

// libcurl and its thirty-odd libraries cost every start several milliseconds
// before main; the game opens it on the transfer thread instead, the first
// time a client runs. Only WebClient.cpp includes this.
#include <curl/curl.h>

#include <string>

namespace engine::net {

struct CurlLibrary {
  CURLcode (*globalInit)(long flags) = nullptr;
  CURLM* (*multiInit)() = nullptr;
  CURLMcode (*multiCleanup)(CURLM*) = nullptr;
  CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
  CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
  CURLMcode (*multiPoll)(CURLM*, curl_waitfd*, unsigned, int, int*) = nullptr;
  CURLMcode (*multiWakeup)(CURLM*) = nullptr;
  CURL* (*easyInit)() = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;

  // Opened and initialised once per process; null with `error` set when the
  // library or one of its functions is missing.
  static const CurlLibrary* Load(std::string& error);
};

}  // namespace engine::net
