# The game for a browser: ovela.js, ovela.wasm and ovela.data (the content and
# the font), with the page that starts them, in build-web/web/.
set(web_out ${PROJECT_BINARY_DIR}/web)
set(web_page ${PROJECT_SOURCE_DIR}/engine/web)
add_executable(ovela_web ovela_web_main.cpp web_page_queries.cpp launch_options.cpp
    fight_holder.cpp)
target_link_libraries(ovela_web PRIVATE ovela_browser ovela_content ovela_version ovela_warnings
    CLI11::CLI11)
ovela_reuse_pch(ovela_web)
set_target_properties(ovela_web PROPERTIES OUTPUT_NAME ovela SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${web_out})

# SDL's audio names two of emscripten's library functions only from its own
# JavaScript; a response file keeps their `$` away from CMake and Ninja.
set(web_link_response ${CMAKE_CURRENT_BINARY_DIR}/web_link.rsp)
file(WRITE ${web_link_response}
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")

# What the page reads at run time (SHELL: keeps CMake from merging the
# repeated flags): the content folder's data under /content, without its
# sources, and the desktop's font at the path the glyph cache looks for.
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(ovela_web PRIVATE
    "@${web_link_response}"
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=4MB
    -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS,ccall
    "SHELL:--pre-js ${web_page}/web_page.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--exclude-file *.cpp" "SHELL:--exclude-file *.h" "SHELL:--exclude-file CMakeLists.txt"
    "SHELL:--preload-file ${web_font}@${web_font}")
set_property(TARGET ovela_web APPEND PROPERTY LINK_DEPENDS ${web_page}/web_page.js)

# The page itself is copied as it stands.
add_custom_command(TARGET ovela_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_page}/index.html ${web_out}/index.html)
