# The install: into a scratch prefix, then World_1's recorded run played by the installed game.
add_test(NAME app.install_and_run
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_and_run.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(app.install_and_run PROPERTIES TIMEOUT 300)
