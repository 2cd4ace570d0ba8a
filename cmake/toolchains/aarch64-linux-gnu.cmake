# Cross build for 64-bit ARM (the phone's processor) with Debian's cross compiler, against
# the arm64 libraries unpacked into XIANTU_ARM64_SYSROOT (scripts/check-arm64 makes it).
# Programs built here run under qemu's user-mode emulator: the tests through ctest, the
# binding generator through the build.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT XIANTU_ARM64_SYSROOT)
  set(XIANTU_ARM64_SYSROOT "$ENV{XIANTU_ARM64_SYSROOT}")
endif()
if(NOT IS_DIRECTORY "${XIANTU_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "XIANTU_ARM64_SYSROOT (${XIANTU_ARM64_SYSROOT}) holds no arm64 libraries: "
                      "run scripts/check-arm64")
endif()
# Try-compile projects see the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES XIANTU_ARM64_SYSROOT)

set(CMAKE_SYSROOT "${XIANTU_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${XIANTU_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${XIANTU_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${XIANTU_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${XIANTU_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The sysroot's libraries at run time, and its loader.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L "${XIANTU_ARM64_SYSROOT}")
# The libraries' own dependencies, for the linker.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,-rpath-link,${XIANTU_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu -Wl,-rpath-link,${XIANTU_ARM64_SYSROOT}/lib/aarch64-linux-gnu")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
