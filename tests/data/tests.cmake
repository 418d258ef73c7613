# Save data tests beyond the unit tests: the round trip through the standard .NET serializer
# (mono) and a bounded fuzzing run of the save reader.
add_test(NAME data.nrbf_mono_interop
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/nrbf_interop.sh $<TARGET_FILE:brindlecove-save> ${CMAKE_BINARY_DIR}/tests/nrbf_interop)
set_tests_properties(data.nrbf_mono_interop PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)

# The fuzz target needs clang's libFuzzer; the main build may use another compiler.
find_program(BRINDLECOVE_CLANGXX NAMES clang++ clang++-14)
set(NRBF_FUZZER ${CMAKE_BINARY_DIR}/tests/nrbf_reader_fuzz)
if(BRINDLECOVE_CLANGXX)
  set(NRBF_FUZZ_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz/nrbf_reader_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/src/data/game_data.cpp
    ${CMAKE_SOURCE_DIR}/src/data/nrbf/nrbf_reader.cpp
    ${CMAKE_SOURCE_DIR}/src/data/nrbf/nrbf_writer.cpp)
  add_custom_command(OUTPUT ${NRBF_FUZZER}
    COMMAND ${BRINDLECOVE_CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined
      -fno-sanitize-recover=undefined -I${CMAKE_SOURCE_DIR}/src ${NRBF_FUZZ_SOURCES} -o ${NRBF_FUZZER}
    DEPENDS ${NRBF_FUZZ_SOURCES} ${CMAKE_SOURCE_DIR}/src/data/game_data.hpp
      ${CMAKE_SOURCE_DIR}/src/data/nrbf/nrbf_reader.hpp ${CMAKE_SOURCE_DIR}/src/data/nrbf/nrbf_writer.hpp
      ${CMAKE_SOURCE_DIR}/src/data/nrbf/nrbf_error.hpp
    COMMENT "Building the save reader's fuzz target with clang"
    VERBATIM)
  add_custom_target(nrbf_reader_fuzz ALL DEPENDS ${NRBF_FUZZER})
  add_test(NAME data.nrbf_reader_fuzz
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/fuzz/run_fuzz.sh ${NRBF_FUZZER} ${CMAKE_BINARY_DIR}/tests/nrbf_fuzz 60
      ${CMAKE_SOURCE_DIR}/../shared/fixtures/nrbf ${CMAKE_SOURCE_DIR}/tests/fixtures/nrbf)
  set_tests_properties(data.nrbf_reader_fuzz PROPERTIES TIMEOUT 240)
else()
  add_test(NAME data.nrbf_reader_fuzz COMMAND sh -c "echo 'SKIP: clang++ is not installed'; exit 77")
  set_tests_properties(data.nrbf_reader_fuzz PROPERTIES SKIP_RETURN_CODE 77)
endif()

# The save tool's own tests run the built tool.
target_compile_definitions(brindlecove_tests PRIVATE BRINDLECOVE_SAVE_TOOL="$<TARGET_FILE:brindlecove-save>")
add_dependencies(brindlecove_tests brindlecove-save)

add_test(NAME data.nrbf_fuzz_seeds COMMAND ${CMAKE_CURRENT_LIST_DIR}/fuzz/run_fuzz_test.sh)

# Kills the game at its Nth file operation (LD_PRELOAD): the start-up tests walk every such point.
add_library(kill_at SHARED ${CMAKE_CURRENT_LIST_DIR}/kill/kill_at.cpp)
target_link_libraries(kill_at PRIVATE dl)
target_compile_definitions(brindlecove_tests PRIVATE BRINDLECOVE_KILL_AT_LIBRARY="$<TARGET_FILE:kill_at>")
add_dependencies(brindlecove_tests kill_at)
