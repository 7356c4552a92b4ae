# The bundled example's report, composite file and polygon file checked against one another.
add_test(NAME e2e.example_report
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/example_report_check.sh $<TARGET_FILE:varn> ${CMAKE_SOURCE_DIR}/examples)
# Whole runs that need more than a case folder: named pipes as inputs, interrupting signals
# and a console line of many megabytes (run_special.sh describes each).
set(SPECIAL_RUN ${CMAKE_CURRENT_LIST_DIR}/run_special.sh)
set(SPECIAL_CASES ${CMAKE_CURRENT_LIST_DIR}/cases)
foreach(mode fifo-drill-file fifo-settings long-console-line)
  add_test(NAME e2e.special.${mode} COMMAND ${SPECIAL_RUN} ${mode} $<TARGET_FILE:varn> ${SPECIAL_CASES})
endforeach()
foreach(signal INT TERM HUP)
  add_test(NAME e2e.special.interrupt-levels-${signal}
           COMMAND ${SPECIAL_RUN} interrupt-levels $<TARGET_FILE:varn> ${SPECIAL_CASES} ${signal})
  add_test(NAME e2e.special.interrupt-console-${signal}
           COMMAND ${SPECIAL_RUN} interrupt-console $<TARGET_FILE:varn> ${SPECIAL_CASES} ${signal})
endforeach()
set_tests_properties(e2e.special.long-console-line PROPERTIES TIMEOUT 120)
