# The bundled example's report, composite file and polygon file checked against one another.
add_test(NAME e2e.example_report
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/example_report_check.sh $<TARGET_FILE:varn> ${CMAKE_SOURCE_DIR}/examples)
