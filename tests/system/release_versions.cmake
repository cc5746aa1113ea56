# The newest release is the same everywhere it is named: the program's version (VERSION, from
# project()), the top release of CHANGELOG.md (the release notes), of debian/changelog (the
# package) and of the metainfo (the software centres), with the same date in CHANGELOG.md and
# the metainfo.
function(first_match out file regex)
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${regex}")
    list(LENGTH lines count)
    if(count EQUAL 0)
        message(FATAL_ERROR "${file}: no line matches ${regex}")
    endif()
    list(GET lines 0 line)
    string(REGEX MATCH "${regex}" matched "${line}")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    if(CMAKE_MATCH_COUNT GREATER 1)
        set(${out}_DATE ${CMAKE_MATCH_2} PARENT_SCOPE)
    endif()
endfunction()

# Keep a Changelog may head the list with [Unreleased]: the newest release is the first dated.
first_match(changelog CHANGELOG.md "^## \\[([^]]+)\\] - ([0-9-]+)")
first_match(debian debian/changelog "^nuerata \\(([^)]+)\\)")
first_match(metainfo desktop/io.github.nuerata.nuerata.metainfo.xml
            "<release version=\"([^\"]+)\" date=\"([0-9-]+)\"")
foreach(source changelog debian metainfo)
    if(NOT "${${source}}" STREQUAL "${VERSION}")
        message(FATAL_ERROR "the newest release of ${source} is ${${source}}, not ${VERSION}")
    endif()
endforeach()
if(NOT changelog_DATE STREQUAL metainfo_DATE)
    message(FATAL_ERROR "CHANGELOG.md dates ${VERSION} ${changelog_DATE}, the metainfo "
                        "${metainfo_DATE}")
endif()
