# Steady play of every shipped level allocates nothing: bench_levelrun replays each solution and
# counts the heap allocations after its first second of play; any allocation fails (exit 1).
if(DICHROMA_BENCH)
  add_test(NAME levels.steady_play_allocates_nothing COMMAND bench_levelrun --benchmark_filter=SteadyPlay)
  set_tests_properties(levels.steady_play_allocates_nothing PROPERTIES TIMEOUT 300)
endif()
