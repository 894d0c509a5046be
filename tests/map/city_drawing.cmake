# Cities on the map, drawn on the platform canvas.
selnara_add_gtest(city_drawing_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/city_drawing_test.cpp ${CMAKE_CURRENT_LIST_DIR}/gui_test_main.cpp
  LIBS selnara_map_draw)
