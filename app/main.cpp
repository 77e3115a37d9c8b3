// The dichroma executable: parses the command line, runs a subcommand, or plays.
//
// Options of the program itself (subcommands add their own, see Commands.h):
//   --data-dir DIR    the persistent data folder (created if missing), instead of the user's one
//   --headless        run without window or sound
//   --frames N        frames to run (1/60 s each); with --headless, the run's length
//   --scene NAME      the scene to load first (content/scenes/NAME.scene.json)
//   --content-dir DIR the content folder to load scenes and assets from, instead of the found one
// The content folder is found in this order: --content-dir; PREFIX/share/dichroma when the program
// runs as PREFIX/games/dichroma or PREFIX/bin/dichroma (the installed game); the build tree's content/ (compiled in).
//   --level NAME      start in that level (a level scene name from the game data)
//   --language CODE   play this run in that language (a language code: EN, DE, JA ...) instead of
//                     the device's; the player's saved choice is left as it was (also after a
//                     subcommand, e.g. `dichroma screenshot ... --language AR`)
//   --fullscreen      open the window fullscreen (F11 or Alt+Enter toggles it while playing)
//   --audio-out FILE  write what the listener hears to FILE as 48 kHz 16-bit stereo WAV (headless:
//                     mixed in step with the 1/60 s frames, the same every run; see RunAudio.h)
//   --stats           at the end, print the medians of the frame statistics (draw calls, triangles,
//                     CPU milliseconds of the engine frame, heap allocations per frame)
//   --script FILE     drive the whole program by a script of timed commands (app/ScriptRun.h),
//                     with --offscreen WxH, --events and --max-seconds S
// Without --headless the game opens its window and plays until the window is closed; with
// --frames it stops after that many frames (smoke tests of the windowed path).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "app/Commands.h"
#include "app/HeadlessRun.h"
#include "app/ScriptRun.h"
#include "app/RunAudio.h"
#include "app/WindowedRun.h"
#include "engine/base/Log.h"
#include "engine/base/Version.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Platform.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"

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

// The program's own file, for finding the installed content next to it; empty when unknown.
std::string ExecutablePath(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.string();
  if (argv0 && std::string_view(argv0).find('/') != std::string_view::npos)
    return std::filesystem::absolute(argv0, ec).string();
  return {};
}

constexpr const char* kDataDirHelp = "Folder for the save file, settings and log (created if missing)";

// Every subcommand takes --data-dir as well (so it may stand after the subcommand's name), and
// the folder is in place before the log file opens: a tool given a folder never writes into the
// player's own one.
void AddDataDirToSubcommands(CLI::App& parent, const std::function<void(const std::string&)>& setDataDir) {
  for (CLI::App* sub : parent.get_subcommands([](CLI::App*) { return true; })) {
    sub->add_option_function<std::string>("--data-dir", setDataDir, kDataDirHelp)->type_name("DIR")->trigger_on_parse();
    AddDataDirToSubcommands(*sub, setDataDir);
  }
}

constexpr const char* kLanguageHelp = "Play in this language for this run (EN, DE, FR, ES, IT, PT, RU, JA, ZH, AR ...)";

void SetLanguage(const std::string& name) {
  QXLocalization::LanguageCode code{};
  if (!QXLocalization::LanguageCodeFromName(name, code) || code == QXLocalization::LanguageCode::Undefined)
    throw CLI::ValidationError("--language", "\"" + name + "\" is not a language code (EN, DE, FR, ES, IT, PT, RU, JA, ZH, AR ...)");
  QXLocalization::LocalizationManager::SetDeviceLanguageOverride(code);
}

void AddLanguageToSubcommands(CLI::App& parent) {
  for (CLI::App* sub : parent.get_subcommands([](CLI::App*) { return true; })) {
    sub->add_option_function<std::string>("--language", SetLanguage, kLanguageHelp)->type_name("CODE")->trigger_on_parse();
    AddLanguageToSubcommands(*sub);
  }
}

void OnParsed() {
  OpenLogFile();
  LoadProjectSettings();
}
}  // namespace

int main(int argc, char** argv) {
  engine::Resources::UseInstalledRootOf(ExecutablePath(argc > 0 ? argv[0] : nullptr));
  CLI::App app{"Dichroma: a side-scrolling runner in two colours", "dichroma"};
  app.set_version_flag(
      "--version",
      [] { return std::string("dichroma ") + engine::VersionString() + "\ncontent: " + engine::Resources::Root(); },
      "Print the version and the content folder in use, then exit");

  HeadlessRunOptions run;
  bool headless = false;
  CommandContext ctx;
  auto setDataDir = [&ctx](const std::string& dir) {
    std::string error;
    if (!engine::Platform::SetPersistentDataPath(dir, &error)) throw CLI::ValidationError("--data-dir", error);
    ctx.dataDirGiven = true;
  };
  app.add_option_function<std::string>("--data-dir", setDataDir, kDataDirHelp)->type_name("DIR")->trigger_on_parse();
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
         "Content folder (scenes, prefabs, data) to use instead of the installed or built-in one")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory)
      ->trigger_on_parse();
  ScriptRunOptions scripted;
  app.add_option("--script", scripted.script, "Drive the program by a script of timed commands (docs/script.md)")
      ->type_name("FILE");
  app.add_option("--offscreen", scripted.offscreen, "With --script: draw offscreen at this size, without a display")
      ->type_name("WxH");
  app.add_flag("--events", scripted.events, "With --script: print what happens as JSON lines on stdout");
  app.add_option("--max-seconds", scripted.maxSeconds, "With --script: fail after this much program time")
      ->type_name("S")
      ->check(CLI::Range(0.0, 1.0e7));
  app.parse_complete_callback(OnParsed);

  for (const RegisteredCommand& command : RegisteredCommands()) command.setup(app, ctx);
  AddDataDirToSubcommands(app, setDataDir);
  app.add_option_function<std::string>("--language", SetLanguage, kLanguageHelp)->type_name("CODE")->trigger_on_parse();
  AddLanguageToSubcommands(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = app.exit(e);
    // CLI11 reports --help and --version as "errors" with code 0; anything else is bad usage.
    return code == 0 ? 0 : 2;
  }
  if (ctx.commandRan) return ctx.exitCode;
  if (!scripted.script.empty() || app.count("--script") > 0) {
    if (headless && app.count("--offscreen") > 0) {
      std::fprintf(stderr, "dichroma: give --headless or --offscreen WxH, not both\n");
      return 2;
    }
    if (!run.scene.empty() && !windowed.level.empty()) {
      std::fprintf(stderr, "dichroma: give --scene or --level, not both\n");
      return 2;
    }
    scripted.headless = headless;
    scripted.scene = run.scene;
    scripted.level = windowed.level;
    return RunScripted(scripted);
  }
  for (const char* option : {"--offscreen", "--events", "--max-seconds"})
    if (app.count(option) > 0) {
      std::fprintf(stderr, "dichroma: %s needs --script FILE\n", option);
      return 2;
    }
  if (headless) return RunHeadless(run);
  if (!run.scene.empty()) windowed.scene = run.scene;
  if (app.count("--frames") > 0) windowed.frames = run.frames;
  return RunWindowed(windowed);
}
