# The Debian package: `cpack -G DEB` in the build folder makes nuerata_VERSION_ARCH.deb with
# what `cmake --install` installs under /usr (the binary, the decks, both manual pages, the
# copyright file, the desktop's launcher and icons).
set(NUERATA_PACKAGE_CONTACT "The nuerata authors <nuerata@users.noreply.invalid>"
    CACHE STRING "The Debian package's maintainer")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nuerata)
set(CPACK_PACKAGE_VENDOR "The nuerata authors")
set(CPACK_PACKAGE_CONTACT "${NUERATA_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "word-card game: compose Japanese sentences from dealt phrases")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A faithful port of a single-player word-card game of the NEC PC-9801 text\n"
       "console.  The game deals cards carrying short Japanese phrases: the player takes\n"
       "one phrase from each of several cards and joins them with connectors into a\n"
       "sentence, the work, which can be saved.  It plays in a terminal that shows UTF-8\n"
       "with a Japanese font, or in a window of the PC-9801's own screen, and comes with\n"
       "three sample decks.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# SDL and ALSA, which the program loads when it opens the sound device or a window
# (src/services/sdl/sdl_library.cpp names their files), are no links that dpkg-shlibdeps could see: they are named as the packages
# that hold them on the building machine, or by their usual names.
set(NUERATA_LOADED_PACKAGES)
foreach(entry "libSDL2-2.0.so.0|libsdl2-2.0-0" "libasound.so.2|libasound2")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 library)
    list(GET entry 1 package)
    execute_process(COMMAND dpkg-query -S "*/${library}" OUTPUT_VARIABLE holders
                    ERROR_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0 AND holders MATCHES "^([^:,]+)")
        set(package ${CMAKE_MATCH_1})
    endif()
    list(APPEND NUERATA_LOADED_PACKAGES ${package})
endforeach()
list(JOIN NUERATA_LOADED_PACKAGES ", " NUERATA_LOADED_PACKAGES)
# The libraries the binary links, as dpkg-shlibdeps (dpkg-dev) finds them; without it, named.
find_program(NUERATA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NUERATA_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${NUERATA_LOADED_PACKAGES}")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, ${NUERATA_LOADED_PACKAGES}")
endif()
include(CPack)
