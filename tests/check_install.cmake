# Installs the build into a fresh prefix, then starts the installed binary and looks for its
# manual page, the copyright note and every built deck, byte for byte, where the install rules
# put them.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

execute_process(COMMAND ${PREFIX}/${BINDIR}/nuerata --version
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "ver 1\\.00")
    message(FATAL_ERROR "the installed nuerata --version gave ${status}: ${output}${errors}")
endif()

# The help names the folder the decks were installed in, even under a prefix chosen at install.
execute_process(COMMAND ${PREFIX}/${BINDIR}/nuerata --help
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REAL_PATH ${PREFIX}/${DECKDIR} installed_decks)
string(FIND "${output}" "${installed_decks}" at)
if(NOT status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the installed nuerata --help does not name ${installed_decks}:\n${output}")
endif()

if(NOT EXISTS ${PREFIX}/${MANDIR}/man6/nuerata.6)
    message(FATAL_ERROR "no manual page at ${PREFIX}/${MANDIR}/man6/nuerata.6")
endif()

# The fonts' origin and licence.
if(NOT EXISTS ${PREFIX}/${DOCDIR}/copyright)
    message(FATAL_ERROR "no copyright note at ${PREFIX}/${DOCDIR}/copyright")
endif()

file(GLOB built_decks ${BUILD_DIR}/decks/*.dat)
list(LENGTH built_decks deck_count)
if(deck_count LESS 3)
    message(FATAL_ERROR "only ${deck_count} decks in ${BUILD_DIR}/decks")
endif()
foreach(deck ${built_decks})
    get_filename_component(name ${deck} NAME)
    set(installed ${PREFIX}/${DECKDIR}/${name})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${deck} ${installed}
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${installed} is missing or differs from the built deck")
    endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
