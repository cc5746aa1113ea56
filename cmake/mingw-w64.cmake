# Cross-building the game for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model,
# which std::thread and std::mutex need).  The libraries the game uses that Debian has no Windows
# build of (SDL2, libpng) come from NUERATA_WINDOWS_DEPS, the folder scripts/build-windows-deps
# fills: build-windows-deps/x86_64-w64-mingw32 of the source tree by default.
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

if(NOT NUERATA_WINDOWS_DEPS)
    set(NUERATA_WINDOWS_DEPS ${CMAKE_CURRENT_LIST_DIR}/../build-windows-deps/${mingw_triplet})
endif()
get_filename_component(NUERATA_WINDOWS_DEPS "${NUERATA_WINDOWS_DEPS}" ABSOLUTE)
set(NUERATA_WINDOWS_DEPS "${NUERATA_WINDOWS_DEPS}" CACHE PATH
    "The Windows builds of SDL2 and libpng (scripts/build-windows-deps)")
# The toolchain file is read again for each check CMake compiles: it passes the folder on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NUERATA_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${NUERATA_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static libraries before import libraries: zlib and libpng go into the program.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a .dll.a .lib)
set(ZLIB_USE_STATIC_LIBS ON)

# pkg-config reads the .pc files of the Windows libraries only.
set(ENV{PKG_CONFIG_LIBDIR} "${NUERATA_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(ENV{PKG_CONFIG_PATH} "")

# The C++ runtime, libgcc, winpthread and the stack protector's libssp are linked into each
# program: nothing but Windows' own DLLs and SDL2.dll beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc")
