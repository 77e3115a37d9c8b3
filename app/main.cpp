// The dichroma executable: parses the command line, runs a subcommand, or plays.
//
// Options of the program itself (subcommands add their own, see Commands.h):
//   --data-dir DIR    the persistent data folder (created if missing), instead of the user's one
//   --headless        run without window or sound
//   --frames N        frames to run (1/60 s each); with --headless, the run's length
//   --scene NAME      the scene to load first (content/scenes/NAME.scene.json)
//   --content-dir DIR the content folder to load scenes and assets from, instead of the built-in one
//   --level NAME      start in that level (a level scene name from the game data)
//   --fullscreen      open the window fullscreen (F11 or Alt+Enter toggles it while playing)
//   --audio-out FILE  write what the listener hears to FILE as 48 kHz 16-bit stereo WAV (headless:
//                     mixed in step with the 1/60 s frames, the same every run; see RunAudio.h)
//   --stats           at the end, print the medians of the frame statistics (draw calls, triangles,
//                     CPU milliseconds of the engine frame, heap allocations per frame)
// Without --headless the game opens its window and plays until the window is closed; with
// --frames it stops after that many frames (smoke tests of the windowed path).
#include <cstdio>
#include <string>

#include "app/Commands.h"
#include "app/HeadlessRun.h"
#include "app/RunAudio.h"
#include "app/WindowedRun.h"
#include "engine/base/Log.h"
#include "engine/base/Version.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Platform.h"

std::vector<RegisteredCommand>& RegisteredCommands() {
  static std::vector<RegisteredCommand> commands;
  return commands;
}

CommandRegistrar::CommandRegistrar(const char* name, CommandSetup setup) {
  RegisteredCommands().push_back({name, setup});
}

namespace {
constexpr int kDefaultFrames = 60;
constexpr int kMaxFrames = 100'000'000;

// Where the log file goes, once the data folder is settled (before any subcommand runs).
void OpenLogFile() {
  std::string path = engine::Platform::PersistentDataPath() + "/dichroma.log";
  engine::Log::SetFile(path);
}

// Project settings from the content folder (once --content-dir is known): the fixed step, gravity,
// tags and the layer matrix for physics, and the input layout. A broken file is logged and the
// built-in defaults stay, so the game still starts.
void LoadProjectSettings() {
  const std::string& content = engine::Resources::Root();
  std::string error;
  if (!engine::PhysicsSystem::Start(content + "/project.json", &error))
    engine::Log::Error("{}", error);
  engine::Input::LoadConfig(content + "/input.json");
}

void OnParsed() {
  OpenLogFile();
  LoadProjectSettings();
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Dichroma: a side-scrolling runner in two colours", "dichroma"};
  app.set_version_flag("--version", std::string("dichroma ") + engine::VersionString());

  HeadlessRunOptions run;
  bool headless = false;
  app.add_option_function<std::string>(
         "--data-dir",
         [](const std::string& dir) {
           std::string error;
           if (!engine::Platform::SetPersistentDataPath(dir, &error)) throw CLI::ValidationError("--data-dir", error);
         },
         "Folder for the save file, settings and log (created if missing)")
      ->type_name("DIR")
      ->trigger_on_parse();
  app.add_flag("--headless", headless, "Run without window (and without sound unless --audio-out)");
  app.add_option_function<std::string>(
         "--audio-out", [](const std::string& path) { RunAudio::SetOutputFile(path); },
         "Write the sound to FILE.wav (48 kHz, 16-bit stereo); headless it follows the frames exactly")
      ->type_name("FILE.wav");
  WindowedRunOptions windowed;
  app.add_flag("--fullscreen", windowed.fullscreen, "Open the window fullscreen");
  app.add_flag("--stats", windowed.stats,
               "With the window: print draw calls, triangles, frame CPU time and allocations per frame (medians)");
  app.add_option("--level", windowed.level, "Start in this level (its scene name, e.g. LevelT-0-0)")->type_name("NAME");
  app.add_option("--frames", run.frames, "Frames to run, 1/60 s each")
      ->type_name("N")
      ->check(CLI::Range(0, kMaxFrames))
      ->default_val(kDefaultFrames);
  app.add_option("--scene", run.scene, "Scene to load first")->type_name("NAME");
  app.add_option_function<std::string>(
         "--content-dir", [](const std::string& dir) { engine::Resources::SetRoot(dir); },
         "Content folder (scenes, prefabs, data) to use instead of the built-in one")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory)
      ->trigger_on_parse();
  app.parse_complete_callback(OnParsed);

  CommandContext ctx;
  for (const RegisteredCommand& command : RegisteredCommands()) command.setup(app, ctx);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = app.exit(e);
    // CLI11 reports --help and --version as "errors" with code 0; anything else is bad usage.
    return code == 0 ? 0 : 2;
  }
  if (ctx.commandRan) return ctx.exitCode;
  if (headless) return RunHeadless(run);
  if (!run.scene.empty()) windowed.scene = run.scene;
  if (app.count("--frames") > 0) windowed.frames = run.frames;
  return RunWindowed(windowed);
}
