# The Debian package: `cpack -G DEB` in the build folder makes nuerata_VERSION_ARCH.deb with
# what `cmake --install` installs under /usr (the binary, the decks, both manual pages and the
# copyright file).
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
       "with a Japanese font, and comes with three sample decks.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links, as dpkg-shlibdeps (dpkg-dev) finds them; without it, named.
find_program(NUERATA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NUERATA_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libasound2")
endif()
include(CPack)
