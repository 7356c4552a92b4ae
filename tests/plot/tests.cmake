# The plot's runs of the whole program: without a display (the stop for the missing graphics
# mode), on a driver the user chose, and under a virtual X display (Xvfb), where a window
# dump taken during a level's pause is checked pixel by pixel and keys reach the window.
add_executable(xwd_check ${CMAKE_CURRENT_LIST_DIR}/xwd_check.cpp)
target_link_libraries(xwd_check PRIVATE varn_graphics)

# What a user does to the window (the close button of a window manager, Return), for the
# runs under Xvfb (which has no window manager).
find_package(X11 QUIET)
if(X11_FOUND)
  add_executable(window_event ${CMAKE_CURRENT_LIST_DIR}/window_event.cpp)
  target_link_libraries(window_event PRIVATE X11::X11)
  set(WINDOW_EVENT $<TARGET_FILE:window_event>)
else()
  set(WINDOW_EVENT none)
endif()

set(PLOT_RUN ${CMAKE_CURRENT_LIST_DIR}/run_plot.sh)
add_test(NAME plot.no_display
         COMMAND ${PLOT_RUN} no-display $<TARGET_FILE:varn> ${CMAKE_BINARY_DIR}/fonts $<TARGET_FILE:xwd_check>)
add_test(NAME plot.xvfb_final_stop
         COMMAND ${PLOT_RUN} final-stop $<TARGET_FILE:varn> ${CMAKE_BINARY_DIR}/fonts $<TARGET_FILE:xwd_check>)
add_test(NAME plot.xvfb_screenshot
         COMMAND ${PLOT_RUN} screenshot $<TARGET_FILE:varn> ${CMAKE_BINARY_DIR}/fonts $<TARGET_FILE:xwd_check>)
# The same dump of other levels: a window inside one composite's polygon, a polygon thinner
# than a pixel.
foreach(case window_inside thin_polygon)
  add_test(NAME plot.xvfb_screenshot_${case}
           COMMAND ${PLOT_RUN} screenshot $<TARGET_FILE:varn> ${CMAKE_BINARY_DIR}/fonts $<TARGET_FILE:xwd_check> ${case})
  set_tests_properties(plot.xvfb_screenshot_${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                       RESOURCE_LOCK xvfb)
endforeach()
add_test(NAME plot.xvfb_window_closed
         COMMAND ${PLOT_RUN} window-closed $<TARGET_FILE:varn> ${CMAKE_BINARY_DIR}/fonts ${WINDOW_EVENT})
add_test(NAME plot.xvfb_return_in_window
         COMMAND ${PLOT_RUN} return-in-window $<TARGET_FILE:varn> ${CMAKE_BINARY_DIR}/fonts ${WINDOW_EVENT})
# The display driver a user chose through SDL's own variable: only with SDL in the build.
if(SDL2_FOUND)
  add_test(NAME plot.user_driver
           COMMAND ${PLOT_RUN} user-driver $<TARGET_FILE:varn> ${CMAKE_BINARY_DIR}/fonts $<TARGET_FILE:xwd_check>)
  set_tests_properties(plot.user_driver PROPERTIES TIMEOUT 120)
endif()
# Without xvfb-run, xwd or the X library the display runs report themselves skipped.
# Two xvfb-run -a started at once may pick the same display number: one at a time.
set_tests_properties(plot.xvfb_final_stop plot.xvfb_screenshot plot.xvfb_window_closed
                     plot.xvfb_return_in_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                     RESOURCE_LOCK xvfb)
