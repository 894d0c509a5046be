# The map view dialog (Qt widgets, offscreen).
selnara_add_gtest(map_dialog_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_view_dialog_test.cpp
  LIBS selnara_map_dialog)
