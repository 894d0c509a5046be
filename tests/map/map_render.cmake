# Pictures of the plain map on each projection, drawn on the platform canvas.
selnara_add_gtest(map_render_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_render_test.cpp ${CMAKE_CURRENT_LIST_DIR}/gui_test_main.cpp
  LIBS selnara_map_draw)
