# Installs the build into a scratch prefix, moves the prefix elsewhere (as a
# packager's staging folder or an unpacked archive would be) and starts the
# installed game from there. Run as a script:
#   cmake -DBUILD=<build tree> -DWORK=<scratch folder> -DAPP_ID=<id> -DICON_SIZES=<list>
#         [-DDESKTOP_FILE_VALIDATE=<program>] [-DAPPSTREAMCLI=<program>] -P check_install.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(staged ${WORK}/staged)
set(moved ${WORK}/moved)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(failed)
        message(FATAL_ERROR "failed (${failed}): ${ARGN}\n${out}")
    endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${staged})
file(RENAME ${staged} ${moved})

set(expected bin/ovela bin/ovela-sim share/ovela/content/settings.json
    share/ovela/content/lang/English.json share/ovela/content/lang/Russian.json
    share/ovela/content/lang/Spanish.json share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml)
foreach(size ${ICON_SIZES})
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file ${expected})
    if(NOT EXISTS ${moved}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

if(DESKTOP_FILE_VALIDATE)
    run(${DESKTOP_FILE_VALIDATE} ${moved}/share/applications/${APP_ID}.desktop)
endif()
if(APPSTREAMCLI)
    run(${APPSTREAMCLI} validate --no-net ${moved}/share/metainfo/${APP_ID}.metainfo.xml)
endif()

# The installed game, with nothing pointing it at the source tree: it must
# find its content beside itself.
run(${CMAKE_COMMAND} -E env --unset=OVELA_CONTENT_DIR SDL_VIDEODRIVER=offscreen
    SDL_AUDIODRIVER=dummy XDG_STATE_HOME=${WORK}/state XDG_CONFIG_HOME=${WORK}/config
    ${moved}/bin/ovela --frames 1 --size 320x240 --data-dir ${WORK}/save)
file(GLOB logs ${WORK}/state/ovela/ovela-*.log)
list(LENGTH logs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one log file, found: ${logs}")
endif()
file(READ ${logs} log)
if(NOT log MATCHES "content \"${moved}/share/ovela/content\"")
    message(FATAL_ERROR "the installed game did not use its installed content:\n${log}")
endif()
if(log MATCHES "\\[(warning|error)\\]")
    message(FATAL_ERROR "the installed game complained:\n${log}")
endif()
file(REMOVE_RECURSE ${WORK})
