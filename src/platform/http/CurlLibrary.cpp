#include "platform/http/CurlLibrary.h"

#include <dlfcn.h>

#include <type_traits>

#include "platform/engine/FirstFrame.h"

namespace http {

namespace {

std::string loaderReason() {
  const char* reason = dlerror();
  return reason ? reason : "no reason given";
}

}  // namespace

CurlLibrary::CurlLibrary(std::string name) {
  void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    error_ = "cannot open " + name + ": " + loaderReason();
    return;
  }
  const auto find = [&](auto& function, const char* symbol) {
    if (!error_.empty()) return;
    dlerror();  // clears an older reason, so the one read below is this lookup's
    void* address = dlsym(library, symbol);
    if (!address) {
      error_ = name + " has no " + symbol + ": " + loaderReason();
      return;
    }
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
  };
  find(globalInit, "curl_global_init");
  find(easyInit, "curl_easy_init");
  find(easySetopt, "curl_easy_setopt");
  find(easyPerform, "curl_easy_perform");
  find(easyGetinfo, "curl_easy_getinfo");
  find(easyCleanup, "curl_easy_cleanup");
  find(easyStrerror, "curl_easy_strerror");
  if (!error_.empty()) {
    dlclose(library);
    return;
  }
  // Not thread-safe, and needed before the first easy handle: it belongs to the opening,
  // which runs once.
  const CURLcode initialised = globalInit(CURL_GLOBAL_DEFAULT);
  if (initialised != CURLE_OK)
    error_ = name + ": curl_global_init failed: " + easyStrerror(initialised);
}

const CurlLibrary& CurlLibrary::shared() {
  // Loading it and its libraries beside a window's first frame slowed the frame.
  engine::FirstFrame::waitForIt();
  // Opened by the first request's thread; the static's initialisation holds back any other.
  static const CurlLibrary* library = new CurlLibrary(kName);
  return *library;
}

}  // namespace http
