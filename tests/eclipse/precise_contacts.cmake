# The precise contact tests bind the precise lunar and solar libraries from
# the build's bin directory.
if(TARGET eclipse_tests AND TARGET lunor_elp AND TARGET sol_vsop87)
  add_dependencies(eclipse_tests lunor_elp sol_vsop87)
  target_compile_definitions(eclipse_tests PRIVATE
    SELNARA_LUNOR_ELP_FILE_NAME="$<TARGET_FILE_NAME:lunor_elp>"
    SELNARA_SOL_VSOP87_FILE_NAME="$<TARGET_FILE_NAME:sol_vsop87>")
endif()
