# The screenshot software centres show (the metainfo names it where the web site is published):
# a game's first moves with the sample decks, drawn by the pixel display while building, twice
# the PC-9801's 640 x 400 as the window shows it.  Included from the top folder, whose decks it
# takes: a custom command's files are seen only in the folder that makes them.
set(screenshot_sources ${CMAKE_CURRENT_LIST_DIR}/screenshot)
add_executable(draw_screenshot ${screenshot_sources}/draw_screenshot.cpp)
target_link_libraries(draw_screenshot PRIVATE nuerata_core nuerata_headless nuerata_pixels
                                              nuerata_warnings)

set(screenshots ${PROJECT_BINARY_DIR}/desktop/screenshots)
set(frame ${screenshots}/round.rgba)
add_custom_command(
    OUTPUT ${screenshots}/round.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${screenshots}
    COMMAND draw_screenshot ${PROJECT_BINARY_DIR}/decks ${frame}
    COMMAND ${NUERATA_PYTHON3} ${screenshot_sources}/rgba-to-png.py ${frame} 640 400 2
            ${screenshots}/round.png
    DEPENDS draw_screenshot ${deck_files} ${screenshot_sources}/rgba-to-png.py
    COMMENT "Drawing the screenshot"
    VERBATIM)
add_custom_target(nuerata_screenshots ALL DEPENDS ${screenshots}/round.png)
# The decks first, made once by their own target.
add_dependencies(nuerata_screenshots nuerata_decks)
