# The pixel display's glyphs: the 16-dot fonts of xfonts-shinonome (public domain), turned at
# build time into the C++ tables that services/pixels/font_data.hpp declares.  The generator is a
# Python script, not a program of this build, so the same rule serves a cross build.
find_program(NUERATA_PYTHON3 python3 REQUIRED)
find_program(NUERATA_PCF2BDF pcf2bdf REQUIRED)
set(font_folder /usr/share/fonts/X11/misc)
# The fonts are read on the build machine, also when a cross build looks in its own sysroot.
find_file(NUERATA_NARROW_FONT shnm8x16r.pcf.gz PATHS ${font_folder}
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "the 8 x 16 JIS X 0201 font of xfonts-shinonome")
find_file(NUERATA_WIDE_FONT shnmk16.pcf.gz PATHS ${font_folder}
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "the 16 x 16 JIS X 0208 font of xfonts-shinonome")
if(NOT NUERATA_NARROW_FONT OR NOT NUERATA_WIDE_FONT)
    message(FATAL_ERROR "The fonts of Debian's xfonts-shinonome are missing from ${font_folder}; "
                        "scripts/install-deps installs them")
endif()

# nuerata_pixel_font(<target>): compiles the glyph tables into <target>.
function(nuerata_pixel_font target)
    set(generator ${PROJECT_SOURCE_DIR}/cmake/font-to-cpp.py)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/font_data.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
        COMMAND ${NUERATA_PYTHON3} ${generator} ${NUERATA_PCF2BDF} ${NUERATA_NARROW_FONT}
                ${NUERATA_WIDE_FONT} ${output}
        DEPENDS ${generator} ${NUERATA_NARROW_FONT} ${NUERATA_WIDE_FONT}
        COMMENT "Converting the shinonome fonts into glyph tables"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
endfunction()
