# A menu frame of 20 animated cards allocates nothing once every card is shown: bench_menuframe
# counts the heap allocations of its measured frames; any allocation fails (exit 1).
if(DICHROMA_BENCH)
  add_test(NAME ui.menu_frame_allocates_nothing COMMAND bench_menuframe --benchmark_min_time=0.05)
  set_tests_properties(ui.menu_frame_allocates_nothing PROPERTIES TIMEOUT 120)
endif()
