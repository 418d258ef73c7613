# The soak runs for minutes: built with everything, run by hand (see the README), not in ctest.
add_executable(world_1_soak ${CMAKE_CURRENT_LIST_DIR}/world_1_soak.cpp)
target_link_libraries(world_1_soak PRIVATE bc_everything)
add_dependencies(world_1_soak brindlecove generated_assets)
