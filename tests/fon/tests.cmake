# The font converter's runs: a sound font, and each failure with its message and status.
add_test(NAME fon.bdf2fon COMMAND ${CMAKE_CURRENT_LIST_DIR}/bdf2fon_test.sh $<TARGET_FILE:bdf2fon>)
