# The fenced core calls nothing of the system: every symbol its static libraries need from
# outside them is one of the allowed ones (allowed_symbols.txt: the C++ runtime, the C library's
# string functions, the sanitizers').  Poisoning stops a forbidden call by its name when it is
# compiled; this finds those it cannot name, such as ::write and ::read, where the core has
# members of those names.
#
# cmake -DNM=<nm> -DLIBRARIES=<a.a|b.a|...> -DALLOWED=<allowed_symbols.txt> [-DBUILD_DIR=<dir>
#       -DTARGET=<probe>] -P core_symbols.cmake
# With TARGET, the probe is built first (in BUILD_DIR) and its library is among LIBRARIES.
if(TARGET)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                    RESULT_VARIABLE built)
    if(NOT built EQUAL 0)
        message(FATAL_ERROR "the probe ${TARGET} does not build")
    endif()
endif()

string(REPLACE "|" ";" libraries "${LIBRARIES}")
set(undefined)
set(defined)
foreach(library ${libraries})
    execute_process(COMMAND ${NM} --format=posix ${library} OUTPUT_VARIABLE listing
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${NM} cannot read ${library}")
    endif()
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line ${lines})
        # "name type [value size]"; the archive's member headers end in a colon.
        if(line MATCHES "^([^ ]+) ([A-Za-z])( |$)")
            if(CMAKE_MATCH_2 STREQUAL "U")
                list(APPEND undefined ${CMAKE_MATCH_1})
            else()
                list(APPEND defined ${CMAKE_MATCH_1})
            endif()
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES undefined)
if(defined)
    list(REMOVE_ITEM undefined ${defined})
endif()

file(STRINGS ${ALLOWED} patterns REGEX "^[^#]")
set(outside)
foreach(symbol ${undefined})
    set(allowed FALSE)
    foreach(pattern ${patterns})
        if(symbol MATCHES "${pattern}")
            set(allowed TRUE)
            break()
        endif()
    endforeach()
    if(NOT allowed)
        list(APPEND outside ${symbol})
    endif()
endforeach()
if(outside)
    list(SORT outside)
    list(JOIN outside "\n  " names)
    message(FATAL_ERROR "undefined symbols outside the allow-list:\n  ${names}")
endif()
list(LENGTH undefined count)
message(STATUS "${count} symbols from outside the core, all allowed")
