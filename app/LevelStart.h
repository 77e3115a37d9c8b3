#pragma once
// How the windowed commands (play, screenshot) open their first scene: a scene by name, or a level
// through the game's own scene flow (the level scene plus the game scene "Main"): the one named by
// `level`, or the first level of the first world. A `level` that is a map file's path (it holds a
// '/' or ends in ".tmj") is played in place of the first level of the first world. Without static data or level scenes, the
// showcase. Messages go to stderr prefixed with `command`; returns 0, or the exit code to stop with
// (2: unknown scene or level).
#include <string>

int StartFirstScene(const std::string& scene, const std::string& level, const char* command);
