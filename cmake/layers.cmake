# Every folder of src/ is one library, and each library sees only its own folder and the folders
# of what it links.  Its include root is a folder of the build tree that holds one link, named as
# the source folder, to that folder: `#include "game/round.hpp"` from the screen library finds no
# such file, so an include that runs up the layers, or from the game into a host, stops the build.

# nuerata_layer(<target> <folder> [FENCED] [LINKS <targets>...] [EXCLUDE <files>...])
#   <folder>  the folder under src/ whose *.cpp files make the library ("hosts/terminal")
#   FENCED    compile it with the forbidden-calls header: it may reach the machine only through
#             the pc98 library (the emulated PC-98)
#   EXCLUDE   *.cpp files of the folder this build leaves out ("js_page.cpp")
function(nuerata_layer target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "FENCED" "" "LINKS;EXCLUDE")
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    get_filename_component(link_parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${link_parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)

    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    foreach(excluded IN LISTS arg_EXCLUDE)
        list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${folder}/${excluded})
    endforeach()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE nuerata_warnings)
    if(arg_FENCED)
        nuerata_fence(${target})
    endif()
endfunction()

# Compiles <target> with the header that makes the C library's console, files, clock, random
# numbers and environment, and the standard streams, compile errors.
function(nuerata_fence target)
    target_compile_options(${target} PRIVATE -include
                           ${PROJECT_SOURCE_DIR}/src/fence/forbidden_calls.hpp)
endfunction()
