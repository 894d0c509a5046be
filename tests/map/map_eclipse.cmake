# The shadow outlines, the night side and the zone drawing (Qt-free); the
# 2024 path is computed through the lunar library of the build's bin/.
selnara_add_gtest(map_eclipse_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shadow_figures_test.cpp
  LIBS selnara_map_data selnara_eclipse selnara_lunar_binding)
add_dependencies(map_eclipse_tests lunor)
# The whole map picture of real eclipses on the platform canvas.
selnara_add_gtest(map_picture_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/eclipse_map_test.cpp ${CMAKE_CURRENT_LIST_DIR}/gui_test_main.cpp
  LIBS selnara_map_draw selnara_eclipse selnara_lunar_binding)
if(TARGET map_picture_tests)
  add_dependencies(map_picture_tests lunor)
endif()
