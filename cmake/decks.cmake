# The sample decks: each UTF-8 source decks/NAME.txt becomes the card data file NAME.dat in the
# build folder's decks (build/decks/NAME.dat), in Shift-JIS with CR LF line ends, as the game reads
# it.  The game's own `nuerata import` converts them, so the build and a deck author's own decks
# go through the one converter, and it checks each result as `nuerata check` does: a sample deck
# with any finding stops the build.  The folder decks/ holds deck sources and nothing else.
file(GLOB deck_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/decks/*.txt)
set(deck_files "")
foreach(source ${deck_sources})
    get_filename_component(name ${source} NAME_WE)
    set(deck_file ${PROJECT_BINARY_DIR}/decks/${name}.dat)
    add_custom_command(
        OUTPUT ${deck_file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/decks
        COMMAND nuerata import ${source} ${deck_file}
        DEPENDS ${source} nuerata
        COMMENT "Converting deck ${name}"
        VERBATIM)
    list(APPEND deck_files ${deck_file})
endforeach()
add_custom_target(nuerata_decks ALL DEPENDS ${deck_files})

install(FILES ${deck_files} DESTINATION ${NUERATA_DECK_INSTALL_DIR})
