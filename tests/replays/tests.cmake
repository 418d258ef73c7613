# The whole campaign as a player plays it (tools/scenes/campaign.py): every built level in order
# from the menu and the level map by its recorded route on one data folder, then the ending.
add_test(NAME replays.campaign
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/scenes/campaign.py $<TARGET_FILE:brindlecove>
    ${CMAKE_BINARY_DIR}/tests/campaign)
set_tests_properties(replays.campaign PROPERTIES TIMEOUT 600)
