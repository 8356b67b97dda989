# Writes the build's version text into a C++ file, run at every build so the
# git revision follows new commits without a new configure. Run as a script:
#   cmake -DSOURCE_DIR=<tree> -DVERSION=<x.y.z> -DOUTPUT=<file.cpp> -P write_build_version.cmake
# A tree without .git (a release tarball) or a machine without git gets the
# version alone. The file is rewritten only when its text changes, so an
# unchanged revision relinks nothing.
cmake_minimum_required(VERSION 3.25)

set(revision "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
        OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
        set(revision "")
    else()
        # Uncommitted changes to tracked files: the revision alone would claim
        # a build it is not.
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} diff-index --quiet HEAD --
            RESULT_VARIABLE dirty ERROR_QUIET)
        if(dirty)
            string(APPEND revision "-modified")
        endif()
    endif()
endif()

set(text "${VERSION}")
if(revision)
    string(APPEND text " (git ${revision})")
endif()
set(content "// Written by cmake/write_build_version.cmake: do not edit.
#include \"engine/core/build_version.h\"

const char* BuildVersionText() { return \"${text}\"; }
")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" before)
endif()
if(NOT "${before}" STREQUAL "${content}")
    file(WRITE "${OUTPUT}" "${content}")
endif()
