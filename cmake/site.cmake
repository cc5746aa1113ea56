# The static web page, in build-web/site: the page and its script from web/, the game as
# nuerata.js and nuerata.wasm, and the sample decks with the list of their names.
set(NUERATA_SITE_DIR ${PROJECT_BINARY_DIR}/site)

# The game's waits suspend it in the browser (ASYNCIFY); the page starts it once its files
# are loaded.
target_link_options(nuerata_web PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
                    -sALLOW_MEMORY_GROWTH -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=callMain
                    -sENVIRONMENT=web)
set_target_properties(nuerata_web PROPERTIES OUTPUT_NAME nuerata RUNTIME_OUTPUT_DIRECTORY
                                             ${NUERATA_SITE_DIR})

file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/page/*)
set(site_page_files "")
foreach(file ${page_files})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${NUERATA_SITE_DIR}/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${file} ${NUERATA_SITE_DIR}/${name}
                       DEPENDS ${file} VERBATIM)
    list(APPEND site_page_files ${NUERATA_SITE_DIR}/${name})
endforeach()

set(site_deck_files "")
set(deck_names "")
foreach(deck ${deck_files})
    get_filename_component(name ${deck} NAME)
    add_custom_command(OUTPUT ${NUERATA_SITE_DIR}/decks/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${deck} ${NUERATA_SITE_DIR}/decks/${name}
                       DEPENDS ${deck} VERBATIM)
    list(APPEND site_deck_files ${NUERATA_SITE_DIR}/decks/${name})
    list(APPEND deck_names "\"${name}\"")
endforeach()
list(JOIN deck_names ", " deck_list)
file(CONFIGURE OUTPUT ${NUERATA_SITE_DIR}/decks/index.json CONTENT "[${deck_list}]\n")

add_custom_target(nuerata_site ALL DEPENDS ${site_page_files} ${site_deck_files} nuerata_web)
