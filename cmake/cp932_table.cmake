# The table from Unicode to CP932 that the text library converts UTF-8 card files with: a source
# generated while building by cmake/cp932-table.py from the C library's own converter (glibc's
# iconv), so the game carries the table and needs no converter when it runs.  The generator is a
# Python script and the converter a program of the building machine, so a cross build (the
# browser's, whose C library has no CP932) gets the same table.
find_program(NUERATA_PYTHON3 python3 REQUIRED)
find_program(NUERATA_ICONV iconv REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(cp932_table_generator ${CMAKE_CURRENT_LIST_DIR}/cp932-table.py)
set(cp932_table_source ${PROJECT_BINARY_DIR}/generated/cp932_table.cpp)
add_custom_command(
    OUTPUT ${cp932_table_source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
    COMMAND ${NUERATA_PYTHON3} ${cp932_table_generator} ${NUERATA_ICONV} ${cp932_table_source}
    DEPENDS ${cp932_table_generator}
    COMMENT "Generating the CP932 table from the C library's converter"
    VERBATIM)
