# Frame statistics and level screenshots of the dichroma executable (dichroma_cli_test: cli.cmake).
set(DICHROMA_STATS_LINE "stats: 4 frames, draw calls median [0-9.]+, triangles median [0-9.]+, frame CPU median [0-9.]+ ms \\(p90 [0-9.]+ ms\\), allocations per frame median [0-9.]+")
dichroma_cli_test(screenshot_stats 0 "${DICHROMA_STATS_LINE}.*screenshot: .*stats.png \\(320x180, scene \"Showcase\", 4 frames\\)"
                  screenshot --frames 4 --size 320x180 --stats --out ${DICHROMA_CLI_DATA}/stats.png)
dichroma_cli_test(screenshot_level 0 "screenshot: .*level.png \\(320x180, level \"LevelT-0-0\", 4 frames\\)"
                  screenshot --frames 4 --size 320x180 --level LevelT-0-0 --out ${DICHROMA_CLI_DATA}/level.png)
dichroma_cli_test(screenshot_unknown_level 2 "screenshot: no level named \"NoSuchLevel\""
                  screenshot --level NoSuchLevel --out ${DICHROMA_CLI_DATA}/none.png)
dichroma_cli_test(screenshot_scene_and_level 2 "give --scene or --level, not both"
                  screenshot --scene Showcase --level LevelT-0-0 --out ${DICHROMA_CLI_DATA}/none.png)
dichroma_cli_test(windowed_stats 0 "window: 4 frames.*${DICHROMA_STATS_LINE}"
                  --frames 4 --stats --data-dir ${DICHROMA_CLI_DATA}/windowed_stats)
set_tests_properties(cli.screenshot_stats cli.screenshot_level cli.screenshot_unknown_level
                     cli.screenshot_scene_and_level PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
set_tests_properties(cli.windowed_stats PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ASAN_OPTIONS=detect_leaks=0")
