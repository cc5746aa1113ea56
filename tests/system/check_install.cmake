# Installs the build into a fresh prefix, then starts the installed binary and looks for its
# manual pages, its copyright file, the desktop's launcher, icons and metainfo, the shells'
# completions and every built deck, byte for byte, where the install rules put them.  The manual pages name the decks folder
# of this prefix and groff formats them without a warning.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

execute_process(COMMAND ${PREFIX}/${BINDIR}/nuerata --version
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "^nuerata ${VERSION}\n.*License MIT")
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

if(NOT EXISTS ${PREFIX}/${DOCDIR}/copyright)
    message(FATAL_ERROR "no copyright file at ${PREFIX}/${DOCDIR}/copyright")
endif()

# groff reads the English page as it is and the Japanese one, UTF-8, through preconv (-k), as
# man does; the Japanese page is formatted for a UTF-8 terminal, which has its characters.
find_program(GROFF groff REQUIRED)
string(REPLACE "-" "\\-" decks_in_man "${PREFIX}/${DECKDIR}/")
foreach(page "man6|-man" "ja/man6|-k;-Tutf8;-man")
    string(REPLACE "|" ";" page "${page}")
    list(POP_FRONT page folder)
    set(file ${PREFIX}/${MANDIR}/${folder}/nuerata.6)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "no manual page at ${file}")
    endif()
    file(READ ${file} text)
    string(FIND "${text}" ".I ${decks_in_man}\n" at)
    if(at EQUAL -1 OR text MATCHES "@[A-Z_]+@")
        message(FATAL_ERROR "${file} does not name ${decks_in_man} or is not filled in:\n${text}")
    endif()
    execute_process(COMMAND ${GROFF} ${page} -ww -z ${file}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR NOT output STREQUAL "")
        message(FATAL_ERROR "groff ${page} -ww -z ${file} warns (${status}):\n${output}")
    endif()
endforeach()

# The launcher starts the game in a window and passes desktop-file-validate; the icon it names is
# in the hicolor theme.
set(launcher ${PREFIX}/${DATADIR}/applications/nuerata.desktop)
file(STRINGS ${launcher} exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=nuerata --window")
    message(FATAL_ERROR "${launcher}: missing, or it does not start a window: ${exec}")
endif()
execute_process(COMMAND desktop-file-validate ${launcher}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${launcher} (${status}):\n${output}")
endif()
foreach(icon 48x48/apps/nuerata.png scalable/apps/nuerata.svg)
    if(NOT EXISTS ${PREFIX}/${DATADIR}/icons/hicolor/${icon})
        message(FATAL_ERROR "no icon at ${PREFIX}/${DATADIR}/icons/hicolor/${icon}")
    endif()
endforeach()
# The software centres' metainfo, where they look for it, names the launcher.
set(metainfo ${PREFIX}/${DATADIR}/metainfo/io.github.nuerata.nuerata.metainfo.xml)
file(STRINGS ${metainfo} launchable REGEX "<launchable ")
if(NOT launchable MATCHES ">nuerata.desktop<")
    message(FATAL_ERROR "${metainfo}: missing, or it names no nuerata.desktop: ${launchable}")
endif()

# The shells' completions, as the build wrote them, where bash-completion, zsh and fish look.
foreach(script "nuerata|${DATADIR}/bash-completion/completions" "_nuerata|${ZSHDIR}"
               "nuerata.fish|${DATADIR}/fish/vendor_completions.d")
    string(REPLACE "|" ";" script "${script}")
    list(GET script 0 name)
    list(GET script 1 folder)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BUILD_DIR}/completions/${name}
                            ${PREFIX}/${folder}/${name}
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${PREFIX}/${folder}/${name} is missing or differs from the built one")
    endif()
endforeach()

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
