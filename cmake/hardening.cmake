# The hardening Debian's dpkg-buildflags gives a package, for every build of the game that runs
# on a real system: the C library's checked string and memory functions (_FORTIFY_SOURCE, 3
# where the compiler has it), stack protection, and relocations made read-only before the
# program starts (RELRO with immediate binding).  Where the flags of the build (CXXFLAGS,
# LDFLAGS, as debian/rules passes them) already ask for one of them, that choice stands.
# The sanitizer and fuzz builds instrument the code themselves and go without.
option(NUERATA_HARDENING "Build with the hardening flags of Debian's dpkg-buildflags" ON)

set(NUERATA_HARDENED OFF)
if(NOT NUERATA_HARDENING OR EMSCRIPTEN OR NUERATA_SANITIZE OR NUERATA_FUZZ)
    return()
endif()
set(NUERATA_HARDENED ON)

string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(given_compile_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}} $ENV{CPPFLAGS}")
set(given_link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")

if(NOT given_compile_flags MATCHES "_FORTIFY_SOURCE")
    if((CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
       OR (CMAKE_CXX_COMPILER_ID STREQUAL "Clang"
           AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 16))
        set(fortify_level 3)
    else()
        set(fortify_level 2)
    endif()
    # The checks need the optimizer; a compiler that defines the macro itself gets the level
    # asked for here instead of a warning of a redefinition.
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${fortify_level}>")
endif()
if(NOT given_compile_flags MATCHES "-f(no-)?stack-protector")
    add_compile_options(-fstack-protector-strong)
endif()
# On Windows the checks and the stack protector live in libssp, which MinGW's driver links (into
# the program: cmake/mingw-w64.cmake links statically) when the link asks for them too.  Its
# programs have no ELF relocations to protect: MinGW's ld refuses -z (its ASLR and DEP are on by
# default).
if(WIN32)
    add_link_options(-fstack-protector-strong)
    return()
endif()
if(NOT given_link_flags MATCHES "relro")
    add_link_options(LINKER:-z,relro)
endif()
if(NOT given_link_flags MATCHES "-z,now|-z now|bindnow")
    add_link_options(LINKER:-z,now)
endif()
