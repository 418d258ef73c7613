# The sound tool's tests call its library directly.
target_link_libraries(brindlecove_tests PRIVATE sfxgen_core)
