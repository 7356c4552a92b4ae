# The dialogue on a pseudo-terminal: the cursor stays after the prompts (needs tmux; the test
# reports itself skipped when tmux is missing).
add_test(NAME control.cursor_pty
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/cursor_pty_test.sh $<TARGET_FILE:varn>)
set_tests_properties(control.cursor_pty PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
