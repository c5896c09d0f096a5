# Cross-building the game for 64-bit Windows with Debian's mingw-w64 toolchain (the POSIX thread
# variant, which has std::thread). Dependencies come from tools/windows/deps, built as static
# libraries under build/windows-deps/prefix (or TARNWICK_WINDOWS_DEPS).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TARNWICK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARNWICK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARNWICK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TARNWICK_MINGW}-windres)
set(CMAKE_AR ${TARNWICK_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TARNWICK_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

if(DEFINED ENV{TARNWICK_WINDOWS_DEPS})
    set(TARNWICK_WINDOWS_DEPS $ENV{TARNWICK_WINDOWS_DEPS})
else()
    get_filename_component(TARNWICK_WINDOWS_DEPS ${CMAKE_CURRENT_LIST_DIR}/../../build/windows-deps/prefix ABSOLUTE)
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${TARNWICK_MINGW} ${TARNWICK_WINDOWS_DEPS})
set(CMAKE_PREFIX_PATH ${TARNWICK_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers for the cross-built libraries only, with their static link lines.
set(ENV{PKG_CONFIG_LIBDIR} ${TARNWICK_WINDOWS_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_EXECUTABLE ${CMAKE_CURRENT_LIST_DIR}/pkg-config-static CACHE FILEPATH "")

# One self-contained executable: no MinGW runtime DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and tools run the cross-built executables through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
