#pragma once
// Subcommands of the `dichroma` executable register themselves here, one source file each
// (app/SaveCommands.cpp, app/SimulateCommand.cpp ...), so main.cpp never lists them.
//
//   static void Setup(CLI::App& app, CommandContext& ctx) {
//       auto* save = app.add_subcommand("save", "Inspect and write save files");
//       ...
//       save->callback([&ctx] { ctx.exitCode = RunSave(); });
//   }
//   static CommandRegistrar registrar{"save", &Setup};
//
// A callback stores its process exit code in ctx.exitCode (0 success, 2 bad usage or input,
// 3 unreadable data). Exit code 2 is also what the parser returns for unknown options.
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"

// `--data-dir DIR` on the program or on a subcommand: the folder is settled while the line is
// parsed, so the log (opened once parsing completes) and every subcommand use it. An unusable
// folder is a usage error naming it (exit 2). `stored`, when given, receives the folder.
inline CLI::Option* AddDataDirOption(CLI::App* app, const std::string& description, std::string* stored = nullptr) {
  return app
      ->add_option_function<std::string>(
          "--data-dir",
          [stored](const std::string& dir) {
            std::string error;
            if (!engine::Platform::SetPersistentDataPath(dir, &error)) throw CLI::ValidationError("--data-dir", error);
            if (stored) *stored = dir;
          },
          description)
      ->type_name("DIR")
      ->trigger_on_parse();
}

struct CommandContext {
  int exitCode = 0;
  bool commandRan = false;  // set by a subcommand callback; otherwise main plays the game
};

using CommandSetup = void (*)(CLI::App& app, CommandContext& ctx);

struct CommandRegistrar {
  CommandRegistrar(const char* name, CommandSetup setup);
};

// The registered setups in registration order (order between files is unspecified).
struct RegisteredCommand {
  const char* name;
  CommandSetup setup;
};
std::vector<RegisteredCommand>& RegisteredCommands();
