# The level selection of the largest world allocates nothing per frame once shown, idle and while
# paging: bench_selection counts the heap allocations of its measured frames; any fails (exit 1).
if(DICHROMA_BENCH)
  add_test(NAME ui.level_selection_allocates_nothing COMMAND bench_selection --benchmark_min_time=0.05)
  set_tests_properties(ui.level_selection_allocates_nothing PROPERTIES TIMEOUT 120)
endif()
