# Fails when the game core calls the C library's console, clock or files, or includes a host.
file(GLOB_RECURSE core_files ${SOURCE_DIR}/src/text/* ${SOURCE_DIR}/src/game/*
     ${SOURCE_DIR}/src/carddata/* ${SOURCE_DIR}/src/screen/* ${SOURCE_DIR}/src/savefile/*)
set(forbidden
    "#include <(cstdio|stdio\\.h|iostream|fstream|ctime|time\\.h|chrono|thread|filesystem|unistd\\.h)>"
    "#include \"hosts/"
    "[^_a-z](fopen|fgets|fputs|fprintf|printf|puts|getchar|time|clock|sleep|usleep|opendir)[ ]*\\(")
set(failures "")
foreach(file ${core_files})
    file(STRINGS ${file} lines)
    foreach(line IN LISTS lines)
        foreach(pattern ${forbidden})
            if(line MATCHES "${pattern}")
                string(APPEND failures "${file}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "The game core goes around the platform:\n${failures}")
endif()
