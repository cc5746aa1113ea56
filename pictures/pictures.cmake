# The pictures drawn while building, by the game's pixel display (pictures/build_pictures.hpp
# lists them) and written as PNG files by services/png: a program of the machine that builds,
# like the decks.  Included from the top folder, whose decks the pictured games find: a custom
# command's files are seen only in the folder that makes them.
set(pictures_sources ${CMAKE_CURRENT_LIST_DIR})
add_library(nuerata_build_pictures STATIC ${pictures_sources}/build_pictures.cpp)
target_include_directories(nuerata_build_pictures PUBLIC ${pictures_sources})
target_link_libraries(nuerata_build_pictures
                      PUBLIC nuerata_pixels
                      PRIVATE nuerata_core nuerata_headless nuerata_window nuerata_png
                              nuerata_warnings)
add_executable(draw_pictures ${pictures_sources}/draw_pictures.cpp)
target_link_libraries(draw_pictures PRIVATE nuerata_build_pictures nuerata_warnings)
if(NUERATA_SANITIZE)
    target_sources(draw_pictures PRIVATE ${PROJECT_SOURCE_DIR}/cmake/lsan_suppressions.cpp)
endif()

# nuerata_draw_pictures(TARGET FOLDER NAME...): the target drawing the named pictures into the
# folder of the build.
function(nuerata_draw_pictures target folder)
    list(TRANSFORM ARGN PREPEND ${folder}/ OUTPUT_VARIABLE files)
    list(JOIN ARGN " " names)
    add_custom_command(
        OUTPUT ${files}
        COMMAND draw_pictures ${PROJECT_BINARY_DIR}/decks ${folder} ${ARGN}
        DEPENDS draw_pictures ${deck_files}
        COMMENT "Drawing ${names}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${files})
    # The decks first, made once by their own target.
    add_dependencies(${target} nuerata_decks)
endfunction()

# The screenshot software centres show: the metainfo names it where the web site is published
# (scripts/release).
nuerata_draw_pictures(nuerata_screenshots ${PROJECT_BINARY_DIR}/desktop/screenshots round.png)
# The web page's icons (the manifest's, the favicon) and the preview of a shared link: the
# browser build takes them from this folder (NUERATA_PAGE_PICTURES, scripts/web).
nuerata_draw_pictures(nuerata_page_pictures ${PROJECT_BINARY_DIR}/page-pictures icon-192.png
                      icon-512.png icon-maskable.png favicon.ico og-image.png)
