# The whole soak runs for minutes: built with everything, run by hand (see the README).
add_executable(level_soak ${CMAKE_CURRENT_LIST_DIR}/level_soak.cpp)
target_link_libraries(level_soak PRIVATE bc_everything)
add_dependencies(level_soak brindlecove generated_assets)
# Two rounds of the ten levels in one process (about two seconds): a route that finishes only as
# the first level of a process, or a level whose rolls hang on the levels before it, fails here.
add_test(NAME soak.levels_back_to_back COMMAND level_soak 20)
set_tests_properties(soak.levels_back_to_back PROPERTIES TIMEOUT 300)
