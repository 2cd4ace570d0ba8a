#pragma once

#include <curl/curl.h>

#include <string>

namespace http {

#ifdef __ANDROID__
inline constexpr bool kOnAndroid = true;
#else
inline constexpr bool kOnAndroid = false;
#endif

// libcurl, opened at the first request rather than linked: linking it loaded some thirty
// libraries (TLS, Kerberos, LDAP, SSH...) at every launch, before the window could show.
// Opening looks up the functions the client calls and initialises the library; a library
// that cannot be opened, or lacks one of them, is kept as the reason instead.
class CurlLibrary {
 public:
  // A phone's package keeps no version suffix.
  static constexpr const char* kName = kOnAndroid ? "libcurl.so" : "libcurl.so.4";

  // Opens the library of that name on the calling thread (tests name one that is missing).
  // Once loaded it is never closed: a request given up on at its time-out may still be in it.
  explicit CurlLibrary(std::string name);
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;

  // The process's libcurl, opened by the first caller, once, and kept until exit; not while a
  // window's first frame is awaited (engine::FirstFrame).
  static const CurlLibrary& shared();

  bool loaded() const { return error_.empty(); }
  // Why it is not loaded: the library's name, what is missing and the loader's reason.
  const std::string& error() const { return error_; }

  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;

 private:
  std::string error_;
};

}  // namespace http
