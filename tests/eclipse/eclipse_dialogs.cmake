# The eclipse dialogs (Qt Test, offscreen); the lunar library is loaded at run
# time from the build's bin directory.
if(TARGET selnara_eclipse_dialogs)
  file(GLOB dialog_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/dialogs/*_test.cpp)
  foreach(source ${dialog_tests})
    get_filename_component(name ${source} NAME_WE)
    selnara_add_qtest(${name} SOURCES ${source}
      LIBS selnara_eclipse_dialogs selnara_lunar_binding)
    add_dependencies(${name} lunor)
  endforeach()
endif()
