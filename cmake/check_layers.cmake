# Checks that no include runs upwards across the layers of the tree:
#   cmake -DROOT=<source tree> -P cmake/check_layers.cmake
# Fails (and names every offending line) when
#   - core/ includes anything of platform/, gui/ or cli/, or a Qt header;
#   - lunar_lib/ includes anything of platform/, gui/ or cli/, or a Qt header;
#   - platform/ includes anything of gui/ or cli/, or of the eclipse and sky
#     computations (core/eclipse/, core/sky/): it knows nothing of eclipses;
#   - gui/dialogs/ includes anything of gui/window/ or gui/views/;
#   - gui/map/ includes anything of gui/dialogs/, gui/views/ or gui/window/;
#   - gui/views/ includes anything of gui/window/;
#   - cli/ includes anything of gui/.
# Only the includes of the project's own headers ("...") and Qt's (<Q...>)
# are read; the rules are the table below, one folder and what it must not
# include per line.
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_layers.cmake")
endif()

cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(rules
  "core|platform/ gui/ cli/ <Q"
  "lunar_lib|platform/ gui/ cli/ <Q"
  "platform|gui/ cli/ core/eclipse/ core/sky/"
  "gui/dialogs|gui/window/ gui/views/"
  "gui/map|gui/dialogs/ gui/views/ gui/window/"
  "gui/views|gui/window/"
  "cli|gui/")

set(violations "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  string(REPLACE " " ";" forbidden "${forbidden}")
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.inc)
  foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"][^>\"]*).*$" "\\1" target "${line}")
      foreach(prefix IN LISTS forbidden)
        if(prefix STREQUAL "<Q")
          string(FIND "${target}" "<Q" at)
        else()
          string(FIND "${target}" "\"${prefix}" at)
        endif()
        if(at EQUAL 0)
          list(APPEND violations "${source}: ${line}  (${folder}/ must not include ${prefix})")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(SORT violations)
  foreach(v IN LISTS violations)
    message(NOTICE "${v}")
  endforeach()
  list(LENGTH violations count)
  message(FATAL_ERROR "${count} includes cross a layer upwards")
endif()
message(STATUS "layer rules: no include crosses a layer upwards")
