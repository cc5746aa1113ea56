# At install time: the manual pages name the folder the sample decks were installed in, under
# the prefix of this install (which `cmake --install --prefix` may have chosen), and go to the
# manual folders.  The build configured them from doc/ with everything else filled in.
#
# Set by the install rules before this runs: NUERATA_MAN_FOLDER (the configured pages in the
# build tree), NUERATA_DECK_INSTALL_DIR and NUERATA_MAN_INSTALL_DIR (relative to the prefix).

function(under_prefix out folder)
    if(IS_ABSOLUTE "${folder}")
        set(${out} "${folder}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
    endif()
endfunction()

under_prefix(deck_dir "${NUERATA_DECK_INSTALL_DIR}")
under_prefix(man_dir "${NUERATA_MAN_INSTALL_DIR}")
# As text of a manual page.
string(REPLACE "\\" "\\e" NUERATA_MAN_DECK_DIR "${deck_dir}")
string(REPLACE "-" "\\-" NUERATA_MAN_DECK_DIR "${NUERATA_MAN_DECK_DIR}")

# Installs to different prefixes (a package, a test) may run at the same time: each fills its
# own copies.
string(MD5 install_key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(staging "${NUERATA_MAN_FOLDER}/install-${install_key}")
foreach(page "en|man6" "ja|ja/man6")
    string(REPLACE "|" ";" page "${page}")
    list(GET page 0 language)
    list(GET page 1 section_folder)
    configure_file("${NUERATA_MAN_FOLDER}/${language}/nuerata.6.in"
                   "${staging}/${language}/nuerata.6" @ONLY)
    file(INSTALL DESTINATION "${man_dir}/${section_folder}" TYPE FILE
         FILES "${staging}/${language}/nuerata.6")
endforeach()
file(REMOVE_RECURSE "${staging}")
