# The web page's pictures, in page-pictures/ of the build folder: its icons (the manifest's, the
# favicon) and the preview of a shared link (the chooser listing the sample decks), all drawn by
# the game's pixel display (src/page_pictures.cpp) and written as PNG files by
# cmake/page-pictures.py.  A program of the machine that builds, like the decks: the browser
# build takes them from this folder (NUERATA_PAGE_PICTURES, scripts/web).
set(page_pictures_dir ${PROJECT_BINARY_DIR}/page-pictures)
set(page_picture_names icon-192.png icon-512.png icon-maskable.png favicon.ico og-image.png)
list(TRANSFORM page_picture_names PREPEND ${page_pictures_dir}/ OUTPUT_VARIABLE page_picture_files)
set(page_pictures_script ${PROJECT_SOURCE_DIR}/cmake/page-pictures.py)
add_custom_command(
    OUTPUT ${page_picture_files}
    COMMAND page_pictures ${PROJECT_BINARY_DIR}/decks ${page_pictures_dir}/drawn
    COMMAND ${NUERATA_PYTHON3} ${page_pictures_script} ${page_pictures_dir}/drawn
            ${page_pictures_dir}
    DEPENDS page_pictures ${page_pictures_script} ${deck_files}
    COMMENT "Drawing the web page's pictures"
    VERBATIM)
add_custom_target(nuerata_page_pictures ALL DEPENDS ${page_picture_files})
