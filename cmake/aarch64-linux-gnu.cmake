# Cross build for 64-bit ARM (the phone's processor) with Debian's cross compiler. The
# third-party libraries (SDL2 and friends, OpenSSL, GoogleTest) come from Debian's arm64
# packages unpacked into a folder of their own (SLEUTH_ARM64_SYSROOT, made by
# scripts/arm64.sh), so nothing of the machine's own amd64 packages is touched. The C and
# C++ runtimes are the cross compiler's own. Programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT SLEUTH_ARM64_SYSROOT)
  set(SLEUTH_ARM64_SYSROOT "$ENV{SLEUTH_ARM64_SYSROOT}")
endif()
if(NOT SLEUTH_ARM64_SYSROOT)
  message(FATAL_ERROR "SLEUTH_ARM64_SYSROOT: the folder of unpacked arm64 packages (scripts/arm64.sh makes it)")
endif()
set(SLEUTH_ARM64_SYSROOT "${SLEUTH_ARM64_SYSROOT}" CACHE PATH "Unpacked arm64 packages")
set(ENV{SLEUTH_ARM64_SYSROOT} "${SLEUTH_ARM64_SYSROOT}")  # for CMake's own trial builds
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SLEUTH_ARM64_SYSROOT)

set(_multiarch "${SLEUTH_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
set(CMAKE_FIND_ROOT_PATH "${SLEUTH_ARM64_SYSROOT}" /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Headers of the unpacked packages come after the compiler's own, so its C library wins.
# GCC fuses a*b+c into one instruction on ARM (one rounding instead of two), which x86-64
# without FMA never does: with fusion off both processors round alike and draw the same
# pixels, so the x86-64 pictures are the reference for this build.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off -idirafter ${SLEUTH_ARM64_SYSROOT}/usr/include -idirafter ${SLEUTH_ARM64_SYSROOT}/usr/include/aarch64-linux-gnu")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
# The unpacked libraries need each other at link time.
# (PulseAudio keeps a library of its own in a folder of its own.)
set(_lib_dirs "${_multiarch}:${SLEUTH_ARM64_SYSROOT}/lib/aarch64-linux-gnu:${_multiarch}/pulseaudio")
set(_links "-L${_multiarch} -L${SLEUTH_ARM64_SYSROOT}/lib/aarch64-linux-gnu -Wl,-rpath-link,${_lib_dirs}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_links}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_links}")

# pkg-config reads the arm64 .pc files and prefixes their paths with the folder.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR} "${_multiarch}/pkgconfig:${SLEUTH_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${SLEUTH_ARM64_SYSROOT}")

# Tests (and their discovery) run under the emulator, with the cross compiler's C library
# and the unpacked packages' libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env QEMU_LD_PREFIX=/usr/aarch64-linux-gnu
        LD_LIBRARY_PATH=${_lib_dirs}
        qemu-aarch64-static)
