# The browser build (emcmake): the libraries come from the WebAssembly sysroot that
# scripts/web/build-deps makes from Debian's sources, as imported targets of the same names
# the desktop build finds. What the browser has no use for (fontconfig, libcurl) is empty.
set(XIANTU_WEB_SYSROOT "" CACHE PATH "The sysroot of the WebAssembly libraries")
if(NOT EXISTS "${XIANTU_WEB_SYSROOT}/include/SDL2/SDL.h")
  message(FATAL_ERROR "XIANTU_WEB_SYSROOT (${XIANTU_WEB_SYSROOT}) holds no SDL2: run scripts/build-web")
endif()
set(web_include "${XIANTU_WEB_SYSROOT}/include")
set(web_lib "${XIANTU_WEB_SYSROOT}/lib")

function(xiantu_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libraries "")
  foreach(library IN LISTS ARG_LIBS)
    list(APPEND libraries "${web_lib}/lib${library}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${libraries}"
                                           INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

xiantu_web_target(Threads::Threads)
xiantu_web_target(nlohmann_json::nlohmann_json INCLUDES ${web_include})
xiantu_web_target(fmt::fmt INCLUDES ${web_include} LIBS fmt)
xiantu_web_target(spdlog::spdlog INCLUDES ${web_include} LIBS spdlog
                  DEFINES SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
xiantu_web_target(SQLite::SQLite3 INCLUDES ${web_include} LIBS sqlite3)
# SDL_ttf draws with HarfBuzz and FreeType; SDL_image reads PNG and SVG by itself.
xiantu_web_target(PkgConfig::SDL2 INCLUDES ${web_include}/SDL2 ${web_include}
                  LIBS SDL2_ttf SDL2_image harfbuzz freetype SDL2)
xiantu_web_target(PkgConfig::FONTCONFIG)
xiantu_web_target(CURL::libcurl)

# The programs that run at build time are built for this machine first and handed in.
set(XIANTU_HOST_BINDGEN "" CACHE FILEPATH "The binding generator built for the build machine")
set(XIANTU_HOST_ASSETMANIFEST "" CACHE FILEPATH "The asset manifest tool built for the build machine")
set(CMAKE_CROSSCOMPILING_EMULATOR "")

add_compile_definitions(XIANTU_SINGLE_THREADED XIANTU_WEB)
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
