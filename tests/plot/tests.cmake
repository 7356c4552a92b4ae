# The plot's runs of the whole program: without a display (the stop for the missing graphics
# mode) and under a virtual X display (Xvfb), where a window dump taken during a level's
# pause is checked pixel by pixel.
add_executable(xwd_check ${CMAKE_CURRENT_LIST_DIR}/xwd_check.cpp)
target_link_libraries(xwd_check PRIVATE varn_graphics)

# The close button of a window manager, for the run under Xvfb (which has none).
find_package(X11 QUIET)
if(X11_FOUND)
  add_executable(close_window ${CMAKE_CURRENT_LIST_DIR}/close_window.cpp)
  target_link_libraries(close_window PRIVATE X11::X11)
  set(CLOSE_WINDOW $<TARGET_FILE:close_window>)
else()
  set(CLOSE_WINDOW none)
endif()

set(PLOT_RUN ${CMAKE_CURRENT_LIST_DIR}/run_plot.sh)
add_test(NAME plot.no_display
         COMMAND ${PLOT_RUN} no-display $<TARGET_FILE:varn> ${CMAKE_BINARY_DIR}/fonts $<TARGET_FILE:xwd_check>)
add_test(NAME plot.xvfb_final_stop
         COMMAND ${PLOT_RUN} final-stop $<TARGET_FILE:varn> ${CMAKE_BINARY_DIR}/fonts $<TARGET_FILE:xwd_check>)
add_test(NAME plot.xvfb_screenshot
         COMMAND ${PLOT_RUN} screenshot $<TARGET_FILE:varn> ${CMAKE_BINARY_DIR}/fonts $<TARGET_FILE:xwd_check>)
add_test(NAME plot.xvfb_window_closed
         COMMAND ${PLOT_RUN} window-closed $<TARGET_FILE:varn> ${CMAKE_BINARY_DIR}/fonts ${CLOSE_WINDOW})
# Without xvfb-run, xwd or the X library the display runs report themselves skipped.
set_tests_properties(plot.xvfb_final_stop plot.xvfb_screenshot plot.xvfb_window_closed
                     PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
