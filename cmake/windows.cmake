# The Windows program, cross-built with cmake/mingw-w64.cmake: nuerata.exe with SDL2.dll and the
# sample decks beside it, as the zip and the installer hold them (scripts/release).
#   NUERATA_SAMPLE_DECKS  the decks folder of a native build: its `nuerata import` converts them
set(NUERATA_SAMPLE_DECKS "" CACHE PATH "The folder of the sample decks (.dat) a native build made")
if(NOT IS_DIRECTORY "${NUERATA_SAMPLE_DECKS}")
    message(FATAL_ERROR "NUERATA_SAMPLE_DECKS must name the decks folder of a native build")
endif()
file(GLOB sample_decks CONFIGURE_DEPENDS ${NUERATA_SAMPLE_DECKS}/*.dat)
set(deck_files "")
foreach(deck ${sample_decks})
    get_filename_component(name ${deck} NAME)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/decks/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${deck} ${PROJECT_BINARY_DIR}/decks/${name}
                       DEPENDS ${deck} VERBATIM)
    list(APPEND deck_files ${PROJECT_BINARY_DIR}/decks/${name})
endforeach()
add_custom_target(nuerata_decks ALL DEPENDS ${deck_files})

# SDL2.dll beside the program, the only place it loads it from.
set(NUERATA_SDL_DLL ${NUERATA_WINDOWS_DEPS}/bin/SDL2.dll)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/SDL2.dll
                   COMMAND ${CMAKE_COMMAND} -E copy ${NUERATA_SDL_DLL} ${PROJECT_BINARY_DIR}/SDL2.dll
                   DEPENDS ${NUERATA_SDL_DLL} VERBATIM)
add_custom_target(nuerata_sdl_dll ALL DEPENDS ${PROJECT_BINARY_DIR}/SDL2.dll)

# The program's icon and version, as Explorer and the Start menu show them.
enable_language(RC)
set(NUERATA_ICON ${PROJECT_BINARY_DIR}/windows/nuerata.ico)
add_custom_command(OUTPUT ${NUERATA_ICON}
                   COMMAND ${NUERATA_PYTHON3} ${PROJECT_SOURCE_DIR}/windows/png-to-ico.py
                           ${PROJECT_SOURCE_DIR}/desktop/icons/48x48/nuerata.png ${NUERATA_ICON}
                   DEPENDS ${PROJECT_SOURCE_DIR}/windows/png-to-ico.py
                           ${PROJECT_SOURCE_DIR}/desktop/icons/48x48/nuerata.png VERBATIM)
configure_file(${PROJECT_SOURCE_DIR}/windows/nuerata.rc.in ${PROJECT_BINARY_DIR}/windows/nuerata.rc
               @ONLY)
add_custom_target(nuerata_icon DEPENDS ${NUERATA_ICON})
add_dependencies(nuerata nuerata_icon)
set_source_files_properties(${PROJECT_BINARY_DIR}/windows/nuerata.rc TARGET_DIRECTORY nuerata
                            PROPERTIES OBJECT_DEPENDS ${NUERATA_ICON})
target_sources(nuerata PRIVATE ${PROJECT_BINARY_DIR}/windows/nuerata.rc)

if(NUERATA_TESTS)
    add_subdirectory(testsupport)
    enable_testing()
    add_subdirectory(tests/windows)
endif()
