# The libraries of the browser build: static WebAssembly libraries that
# scripts/web.sh builds from Debian's sources into OVELA_WEB_PREFIX. They are
# given the target names the desktop's packages export, so the rest of the
# build links them the same way.
set(OVELA_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the browser's libraries")
if(NOT OVELA_WEB_PREFIX OR NOT EXISTS ${OVELA_WEB_PREFIX}/lib/libSDL2.a)
    message(FATAL_ERROR "The browser build needs the libraries scripts/web.sh builds: "
        "configure it through that script (OVELA_WEB_PREFIX=\"${OVELA_WEB_PREFIX}\")")
endif()
set(web_include ${OVELA_WEB_PREFIX}/include)

function(ovela_web_library target file)
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
        IMPORTED_LOCATION ${OVELA_WEB_PREFIX}/lib/${file}
        INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
    if(ARGN)
        set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
    endif()
endfunction()

# Header-only libraries live under the same include folder.
function(ovela_web_headers target)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endfunction()

ovela_web_library(SDL2::SDL2 libSDL2.a)
set_property(TARGET SDL2::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${web_include}/SDL2)
ovela_web_library(Freetype::Freetype libfreetype.a)
ovela_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a Freetype::Freetype SDL2::SDL2)
ovela_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
ovela_web_library(SQLite::SQLite3 libsqlite3.a)
ovela_web_headers(nlohmann_json::nlohmann_json)
ovela_web_headers(CLI11::CLI11)
ovela_web_headers(glm::glm)
# Without threads the pool's helpers and the workers are never started.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

set(BULLET_INCLUDE_DIRS ${web_include}/bullet)
set(BULLET_LIBRARIES ${OVELA_WEB_PREFIX}/lib/libBulletDynamics.a
    ${OVELA_WEB_PREFIX}/lib/libBulletCollision.a ${OVELA_WEB_PREFIX}/lib/libLinearMath.a)
set(RECAST_INCLUDE_DIR ${web_include}/recastnavigation)
set(RECAST_LIBRARY ${OVELA_WEB_PREFIX}/lib/libRecast.a)
set(DETOUR_LIBRARY ${OVELA_WEB_PREFIX}/lib/libDetour.a)
set(DETOUR_CROWD_LIBRARY ${OVELA_WEB_PREFIX}/lib/libDetourCrowd.a)

# The compiler's side of the browser: exceptions stay on (the game catches
# parse errors) in WebAssembly's own form, and the routines' symmetric
# transfer needs real tail calls. libc++ 13's coroutine types are still the
# experimental ones, which clang 14 warns of.
# EM_ASM's JavaScript names its arguments $0, $1 and may take none, which
# -Wpedantic would flag in every use.
target_compile_options(ovela_warnings INTERFACE -Wno-dollar-in-identifier-extension
    -Wno-gnu-zero-variadic-macro-arguments)
# emcc's own SDL (version 1) headers stay off the path: SDL comes from
# OVELA_WEB_PREFIX.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine
    -sUSE_SDL=0)
add_link_options(-fwasm-exceptions -mtail-call -sUSE_SDL=0)
