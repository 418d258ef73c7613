# The browser build end to end in headless Chromium. scripts/test builds build-web/ with scripts/web
# first when emscripten is installed (scripts/setup --tests installs it and Chromium).
find_program(BRINDLECOVE_EMCC emcc)
find_program(BRINDLECOVE_CHROMIUM chromium)
find_program(BRINDLECOVE_CHROMEDRIVER chromedriver)
if(BRINDLECOVE_EMCC AND BRINDLECOVE_CHROMIUM AND BRINDLECOVE_CHROMEDRIVER)
  add_test(NAME web.browser_end_to_end
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/web_test.py ${CMAKE_SOURCE_DIR}/build-web
      ${CMAKE_SOURCE_DIR}/tests/replays/World_1.input ${CMAKE_BINARY_DIR}/test-artefacts/web)
  set_tests_properties(web.browser_end_to_end PROPERTIES TIMEOUT 600)
else()
  add_test(NAME web.browser_end_to_end COMMAND sh -c "echo 'SKIP: emscripten, chromium or chromedriver is not installed'; exit 77")
  set_tests_properties(web.browser_end_to_end PROPERTIES SKIP_RETURN_CODE 77)
endif()
