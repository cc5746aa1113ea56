# The README's install recipe with only what playing needs: GoogleTest and Google Benchmark are
# made unfindable, the recipe's three commands run in a fresh folder as written (the default
# generator, build type and options), and the installed binary starts.
file(REMOVE_RECURSE ${WORK})
set(build ${WORK}/build)
set(hidden -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
           -DCMAKE_DISABLE_FIND_PACKAGE_GMock=ON)
foreach(step "configure|${CMAKE_COMMAND};-S;${SOURCE_DIR};-B;${build};${hidden}"
             "build|${CMAKE_COMMAND};--build;${build};--parallel;4"
             "install|${CMAKE_COMMAND};--install;${build};--prefix;${WORK}/prefix")
    string(REPLACE "|" ";" step "${step}")
    list(POP_FRONT step name)
    execute_process(COMMAND ${step} RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the recipe's ${name} step failed (${status}):\n${output}")
    endif()
endforeach()

file(STRINGS ${build}/CMakeCache.txt build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type MATCHES "=Release$")
    message(FATAL_ERROR "the default build is not a release build: ${build_type}")
endif()
if(EXISTS ${build}/tests)
    message(FATAL_ERROR "the tests were configured without being asked for")
endif()
execute_process(COMMAND ${WORK}/prefix/bin/nuerata --version RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output MATCHES "^nuerata ")
    message(FATAL_ERROR "the installed nuerata --version gave ${status}: ${output}")
endif()
file(REMOVE_RECURSE ${WORK})
