# Checks every #include of the tree against the layers: which folder may see
# which. Run as a script:
#   cmake -DROOT=<tree> -P check_layers.cmake
# It prints one line for each include that crosses a forbidden edge and fails
# if there is any. With -DEXPECT=<file> it instead passes only when the lines
# found are exactly the lines of that file (the checker's own test).
#
# The rules:
# - Game folders include platform/, their own folder and the game folders they
#   build on; an edge between two folders that build on each other goes
#   through the one seam file named below (a back edge elsewhere, every edge
#   among the sea's three folders).
# - content/ includes platform/, the game folders and itself.
# - platform/ includes only platform/.
# - Only engine/, app/, tests/ and bench/ include engine/; only
#   engine/desktop/ and its browser form engine/web/, the game's own
#   executables (app/ovela_main.cpp, app/ovela_web_main.cpp and what they
#   share) and tests/desktop/ include engine/desktop/ and SDL or GL headers.
# - Game, content and platform files include no third-party header: an
#   angle-bracket include there must be a standard one (no "/" and no ".",
#   but the standard library's own experimental/ headers).

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "check_layers: pass -DROOT=<source tree>")
endif()

set(GAME_FOLDERS progress frontend online management management_ui mission ship hud)

# What each game folder builds on. An entry "folder" is a free edge; an entry
# "folder@file" lets only that file of the including folder (its header and its
# source) cross it: the seam, whose first comment says it is the one.
set(BUILDS_ON_progress "")
set(BUILDS_ON_frontend progress "management@frontend/tutorial_handler.cpp")
set(BUILDS_ON_online progress
    "management@online/fb_handler.cpp" "management_ui@online/fb_handler.cpp")
set(BUILDS_ON_management progress frontend online "management_ui@management/map_feedback.cpp")
set(BUILDS_ON_management_ui progress frontend online management)
# The sea's three folders build on each other in both directions (health and
# targeting below the vessels and the weapons, the vessels and the cameras
# below the player's ship, the markers over all of them, which whales and
# whalers create themselves), so every edge between two of them has its seam.
set(BUILDS_ON_mission progress frontend online
    "ship@mission/vessel_arms.h" "hud@mission/screen_markers.h")
set(BUILDS_ON_ship progress "mission@ship/vessel_hull.h" "hud@ship/sea_pointer.h")
set(BUILDS_ON_hud management "mission@hud/mission_readout.h" "ship@hud/weapon_readout.h")

# SDL, SDL_ttf, SDL_mixer, libepoxy, GL and glm.
set(WINDOW_HEADER_REGEX "^(SDL|SDL2/|epoxy/|GL/|glm/)")

set(violations "")

function(report file line why)
    set(violations "${violations}${file}: ${line}: ${why}\n" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT}
    ${ROOT}/app/*.h ${ROOT}/app/*.cpp ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp
    ${ROOT}/content/*.h ${ROOT}/content/*.cpp ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp
    ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
    ${ROOT}/progress/*.h ${ROOT}/progress/*.cpp ${ROOT}/frontend/*.h ${ROOT}/frontend/*.cpp
    ${ROOT}/online/*.h ${ROOT}/online/*.cpp ${ROOT}/management/*.h ${ROOT}/management/*.cpp
    ${ROOT}/management_ui/*.h ${ROOT}/management_ui/*.cpp ${ROOT}/mission/*.h ${ROOT}/mission/*.cpp
    ${ROOT}/ship/*.h ${ROOT}/ship/*.cpp ${ROOT}/hud/*.h ${ROOT}/hud/*.cpp)
list(SORT files)
# The checker's own fixture breaks every rule on purpose.
list(FILTER files EXCLUDE REGEX "^tests/layers/")

foreach(file ${files})
    string(REGEX MATCH "^[^/]+" top "${file}")
    set(sees_window FALSE)
    if(file MATCHES "^engine/(desktop|web)/" OR file MATCHES "^tests/desktop/"
       OR file MATCHES "^app/(ovela_main|ovela_web_main|web_page_queries|launch_options)\\.")
        set(sees_window TRUE)
    endif()
    set(sees_engine FALSE)
    if(top MATCHES "^(engine|app|tests|bench)$")
        set(sees_engine TRUE)
    endif()
    set(is_game FALSE)
    if(top IN_LIST GAME_FOLDERS)
        set(is_game TRUE)
    endif()
    set(standard_only FALSE)
    if(is_game OR top STREQUAL "content" OR top STREQUAL "platform")
        set(standard_only TRUE)
    endif()

    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" target "${line}")
        if(target MATCHES "^<([^>]*)>")
            set(header "${CMAKE_MATCH_1}")
            if(header MATCHES "${WINDOW_HEADER_REGEX}" AND NOT sees_window)
                report(${file} "<${header}>" "SDL and GL headers belong to engine/desktop/")
            elseif(standard_only AND header MATCHES "[/.]"
                   AND NOT header MATCHES "^experimental/[a-z_]+$")
                report(${file} "<${header}>" "a third-party header: reach it through platform/ and engine/")
            endif()
            continue()
        endif()
        if(NOT target MATCHES "^\"([^/\"]+)/([^\"]*)\"")
            continue()  # a header beside the file
        endif()
        set(folder "${CMAKE_MATCH_1}")
        set(header "\"${CMAKE_MATCH_1}/${CMAKE_MATCH_2}\"")
        if(folder STREQUAL "engine")
            if(NOT sees_engine)
                report(${file} ${header} "only engine/, app/, tests/ and bench/ include engine/; use platform/")
            elseif(header MATCHES "^\"engine/desktop/" AND NOT sees_window)
                report(${file} ${header} "only the game, its desktop tests and engine/desktop/ see the desktop backends")
            endif()
        elseif(top STREQUAL "platform")
            if(NOT folder STREQUAL "platform")
                report(${file} ${header} "platform/ is the bottom layer and includes only itself")
            endif()
        elseif(top STREQUAL "content")
            if(NOT (folder STREQUAL "platform" OR folder STREQUAL "content" OR folder IN_LIST GAME_FOLDERS))
                report(${file} ${header} "content/ includes platform/, the game folders and itself")
            endif()
        elseif(is_game AND NOT (folder STREQUAL "platform" OR folder STREQUAL top))
            if(NOT folder IN_LIST GAME_FOLDERS)
                report(${file} ${header} "game code includes platform/ and the game folders it builds on")
                continue()
            endif()
            set(allowed FALSE)
            set(seam "")
            foreach(edge ${BUILDS_ON_${top}})
                if(edge STREQUAL folder)
                    set(allowed TRUE)
                elseif(edge MATCHES "^${folder}@(.*)$")
                    set(seam "${CMAKE_MATCH_1}")
                    string(REGEX REPLACE "\\.(cpp|h)$" "" seam_stem "${seam}")
                    string(REGEX REPLACE "\\.(cpp|h)$" "" file_stem "${file}")
                    if(file_stem STREQUAL seam_stem)
                        set(allowed TRUE)
                    endif()
                endif()
            endforeach()
            if(NOT allowed)
                if(seam)
                    report(${file} ${header} "${top}/ reaches ${folder}/ only through its seam ${seam}")
                else()
                    report(${file} ${header} "${top}/ does not build on ${folder}/")
                endif()
            endif()
        endif()
    endforeach()
endforeach()

if(EXPECT)
    file(READ ${EXPECT} expected)
    if(NOT violations STREQUAL expected)
        message("check_layers: expected\n${expected}found\n${violations}")
        message(FATAL_ERROR "check_layers: the planted violations and the ones found differ")
    endif()
    message(STATUS "check_layers: every planted violation found, nothing else")
elseif(violations)
    # Printed as it is: a message() with a text to wrap would break the lines.
    message("${violations}")
    message(FATAL_ERROR "check_layers: the includes above cross a forbidden edge")
else()
    list(LENGTH files count)
    message(STATUS "check_layers: ${count} files keep to their layers")
endif()
