# Fails when a source file of ours differs from what .clang-format makes of it.
#   cmake -DROOT=<tree> -DCLANG_FORMAT=<program> -P check_format.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
# Build trees, and the layering check's fixture, which is made of include
# lines in a planted order rather than code.
list(FILTER files EXCLUDE REGEX "^(build[^/]*|tests/layers/fixture)/")
list(SORT files)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files}
    WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "check_format: the files above are not formatted; run\n"
        "  clang-format -i <file>\nwith the .clang-format at the root")
endif()
list(LENGTH files count)
message(STATUS "check_format: ${count} files match .clang-format")
