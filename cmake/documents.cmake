# The documents made from one source: the key list doc/keys.txt becomes the table --help shows
# (build/generated/keys_table.inc) and the KEYS sections of the English and Japanese manual
# pages, which also get the version here and, at install, the folder of the sample decks
# (cmake/install-manual-pages.cmake).  The README's key tables come from the same list
# (cmake/keys.cmake, run as a script); a test sees that they agree.
include(${CMAKE_CURRENT_LIST_DIR}/keys.cmake)

set(keys_file ${PROJECT_SOURCE_DIR}/doc/keys.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${keys_file})
nuerata_read_keys(${keys_file})

nuerata_keys_cpp(NUERATA_KEYS_CPP)
set(NUERATA_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${NUERATA_GENERATED_DIR}/keys_table.inc
     CONTENT "// Made by the build from doc/keys.txt.\n@NUERATA_KEYS_CPP@" @ONLY)

# The pages as the build leaves them: only the folder of the decks is left to the install.
set(NUERATA_MAN_FOLDER ${PROJECT_BINARY_DIR}/man)
set(NUERATA_MAN_DECK_DIR "@NUERATA_MAN_DECK_DIR@")
foreach(page "en|doc/nuerata.6.in" "ja|doc/ja/nuerata.6.in")
    string(REPLACE "|" ";" page "${page}")
    list(GET page 0 language)
    list(GET page 1 source)
    nuerata_keys_man(${language} NUERATA_MAN_KEYS)
    configure_file(${PROJECT_SOURCE_DIR}/${source} ${NUERATA_MAN_FOLDER}/${language}/nuerata.6.in
                   @ONLY)
endforeach()

install(CODE "set(NUERATA_MAN_FOLDER \"${NUERATA_MAN_FOLDER}\")
set(NUERATA_DECK_INSTALL_DIR \"${NUERATA_DECK_INSTALL_DIR}\")
set(NUERATA_MAN_INSTALL_DIR \"${CMAKE_INSTALL_MANDIR}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install-manual-pages.cmake)
