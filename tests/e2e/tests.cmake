# The bundled example's report, composite file and polygon file checked against one another.
add_test(NAME e2e.example_report
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/example_report_check.sh $<TARGET_FILE:varn> ${CMAKE_SOURCE_DIR}/examples)
# Whole runs that need more than a case folder: named pipes as inputs, interrupting signals
# and a console line of many megabytes (run_driven.sh describes each).
set(DRIVEN_RUN ${CMAKE_CURRENT_LIST_DIR}/run_driven.sh)
set(DRIVEN_CASES ${CMAKE_CURRENT_LIST_DIR}/cases)
foreach(mode fifo-drill-file fifo-settings long-console-line)
  add_test(NAME e2e.driven.${mode} COMMAND ${DRIVEN_RUN} ${mode} $<TARGET_FILE:varn> ${DRIVEN_CASES})
endforeach()
foreach(signal INT TERM HUP)
  add_test(NAME e2e.driven.interrupt-levels-${signal}
           COMMAND ${DRIVEN_RUN} interrupt-levels $<TARGET_FILE:varn> ${DRIVEN_CASES} ${signal})
  add_test(NAME e2e.driven.interrupt-console-${signal}
           COMMAND ${DRIVEN_RUN} interrupt-console $<TARGET_FILE:varn> ${DRIVEN_CASES} ${signal})
endforeach()
set_tests_properties(e2e.driven.long-console-line PROPERTIES TIMEOUT 120)
