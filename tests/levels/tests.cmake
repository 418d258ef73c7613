# The level facts of every map: thresholds that can be reached and a fair one star. A map that
# asks too much is refused.
file(GLOB LEVEL_MAPS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*.tmj)
add_test(NAME levels.facts_of_every_map
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/levels/facts ${LEVEL_MAPS}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME levels.facts_refuse_stars_out_of_reach
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/levels/facts tests/fixtures/levels/greedy_stars.tmj
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(levels.facts_refuse_stars_out_of_reach PROPERTIES PASS_REGULAR_EXPRESSION "three stars \\(90\\) can.t be reached")
# The shape of every level of the build order against the targets of tools/levels/targets.json
# (the levels its list holds), and the figures' own test: the tool's jumps against the game's, and
# a map with one fault of each kind.
add_test(NAME levels.shape_targets
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/levels/facts --summary --targets --build-order
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME levels.facts_shape
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/levels/facts_shape_test.py $<TARGET_FILE:brindlecove>
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
# The beginner bot's count of lost hearts, on made-up traces.
add_test(NAME levels.beginner_losses
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/levels/beginner_losses_test.py
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME levels.facts_name_an_unknown_piece
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/levels/facts tests/fixtures/levels/unknown_piece.tmj
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(levels.facts_name_an_unknown_piece PROPERTIES
  PASS_REGULAR_EXPRESSION "unknown_piece.tmj: object 1 \\(Mystery\\): no template templates/level/no_such_piece.json")
# The countdown of each level its list holds against its steady route (the recorded run played by
# the game), and the curve across the build order (a miss fails only while its switch is on); then
# both against targets no level meets, which must name the level, its figure and the range.
add_test(NAME levels.countdown
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/levels/facts --summary --build-order --countdown=$<TARGET_FILE:brindlecove>
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME levels.curve
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/levels/facts --summary --build-order --curve
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME levels.countdown_names_a_miss
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/levels/facts assets/levels/World_1.tmj --countdown=$<TARGET_FILE:brindlecove>
    --targets=tests/fixtures/levels/targets_missed.json
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(levels.countdown_names_a_miss PROPERTIES PASS_REGULAR_EXPRESSION
  "World_1: countdown: maxTime [0-9.]+ s is [0-9.]+x its steady route \\([0-9.]+ s\\), outside 3-4x")
add_test(NAME levels.curve_names_a_miss
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/levels/facts --summary --build-order --curve
    --targets=tests/fixtures/levels/targets_missed.json
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(levels.curve_names_a_miss PROPERTIES PASS_REGULAR_EXPRESSION
  "curve: challenge index of World_8..World_10 is [0-9.]+x that of World_2..World_4, under 100x")
