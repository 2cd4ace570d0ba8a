# Shared flags and the library-per-folder convention.

add_library(xiantu_flags INTERFACE)
target_compile_options(xiantu_flags INTERFACE -Wall -Wextra -Wpedantic)
if(XIANTU_WERROR)
  target_compile_options(xiantu_flags INTERFACE -Werror)
endif()
if(XIANTU_SANITIZE)
  target_compile_options(xiantu_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(xiantu_flags INTERFACE -fsanitize=address,undefined)
  # The sanitizers leave millions of pointers in their data; in a position-independent
  # program the loader relocates them all at each start, and the tests start hundreds.
  target_compile_options(xiantu_flags INTERFACE -fno-pie)
  target_link_options(xiantu_flags INTERFACE -no-pie)
endif()
if(XIANTU_TSAN)
  if(XIANTU_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
  endif()
  target_compile_options(xiantu_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(xiantu_flags INTERFACE -fsanitize=thread)
endif()

# xiantu_include_root(NAME DIR...)
# A library's headers are reached through a root of its own, in the build folder, that
# holds only its folders (as links into src/). A library sees its own headers and those of
# the libraries it links, nothing else: an include against the layers does not compile.
function(xiantu_include_root name)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  foreach(dir IN LISTS ARGN)
    get_filename_component(absolute ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${absolute})
    get_filename_component(parent ${root}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${absolute} ${root}/${relative} SYMBOLIC)
  endforeach()
  set(xiantu_include_root_dir ${root} PARENT_SCOPE)
endfunction()

# Stand-ins for the headers of SDL, SQLite and curl, searched before the system's folders
# by every library outside src/platform/: an include of one there stops the build with the
# reason, where the system's own header would compile and link.
set(xiantu_fence_dir ${CMAKE_BINARY_DIR}/include/fence)
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  file(GLOB fenced RELATIVE ${dir} ${dir}/SDL2/*.h ${dir}/curl/*.h ${dir}/sqlite3*.h)
  foreach(header IN LISTS fenced)
    file(CONFIGURE OUTPUT ${xiantu_fence_dir}/${header}
         CONTENT "#error \"${header}: only src/platform/ talks to SDL, SQLite and curl\"\n")
  endforeach()
endforeach()

# Outside src/platform/, a library sees the fence first.
function(xiantu_fence name)
  target_include_directories(${name} BEFORE PRIVATE ${xiantu_fence_dir})
endfunction()

# xiantu_library(NAME DIRS dir... DEPS target...)
# Every .cpp under the listed folders belongs to the library, so adding a file
# never needs a CMake edit. A folder without sources yet gives an interface library.
function(xiantu_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  xiantu_include_root(${name} ${ARG_DIRS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${xiantu_include_root_dir})
    target_link_libraries(${name} PUBLIC xiantu_flags ${ARG_DEPS})
    if(NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "/src/platform(/|$)")
      xiantu_fence(${name})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${xiantu_include_root_dir})
    target_link_libraries(${name} INTERFACE xiantu_flags ${ARG_DEPS})
  endif()
endfunction()
