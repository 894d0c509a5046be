# The solar path tests run real eclipses through the lunar library, loaded at
# run time by its binding from the build's bin directory.
if(TARGET eclipse_tests AND TARGET selnara_lunar_binding)
  target_link_libraries(eclipse_tests PRIVATE selnara_lunar_binding)
  add_dependencies(eclipse_tests lunor)
endif()
