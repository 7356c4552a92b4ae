# Runs of the whole program on one hole for a table of bench heights not exact in binary.
add_test(NAME polygons.bench_levels
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/bench_levels_test.sh $<TARGET_FILE:varn>)
