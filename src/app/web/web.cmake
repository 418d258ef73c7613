# The browser build's page folder: brindlecove.js, .wasm and .data beside index.html, in the build
# folder. scripts/web fills BRINDLECOVE_WEB_STAGE with assets/ and generated/ (the desktop build's
# generated assets, music as Ogg) and touches its stamp when they change.
set(BRINDLECOVE_WEB_STAGE "" CACHE PATH "Folder whose assets/ and generated/ go into the .data file")
if(NOT IS_DIRECTORY "${BRINDLECOVE_WEB_STAGE}/assets" OR NOT IS_DIRECTORY "${BRINDLECOVE_WEB_STAGE}/generated")
  message(FATAL_ERROR "BRINDLECOVE_WEB_STAGE must hold assets/ and generated/ (scripts/web makes it)")
endif()

set(web_dir ${CMAKE_SOURCE_DIR}/src/app/web)
set_target_properties(brindlecove PROPERTIES SUFFIX .js
  LINK_DEPENDS "${BRINDLECOVE_WEB_STAGE}/stamp;${web_dir}/page.js")
target_link_options(brindlecove PRIVATE
  -Oz
  -fwasm-exceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SDL's browser audio and callbacks call these runtime helpers (a file: CMake mangles '$').
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/runtime_helpers.json
  "SHELL:--pre-js ${web_dir}/page.js"
  "SHELL:--preload-file ${BRINDLECOVE_WEB_STAGE}/assets@/assets"
  "SHELL:--preload-file ${BRINDLECOVE_WEB_STAGE}/generated@/generated")
# The page, with its own texts in every language of assets/text/ written in.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB text_tables CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/text/*.json)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/text/page_texts.py ${web_dir}/index.html
          ${CMAKE_SOURCE_DIR}/assets/text ${CMAKE_BINARY_DIR}/index.html
  DEPENDS ${web_dir}/index.html ${CMAKE_SOURCE_DIR}/tools/text/page_texts.py ${text_tables})
add_custom_target(web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)
