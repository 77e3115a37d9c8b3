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


struct CommandContext {
  int exitCode = 0;
  bool commandRan = false;  // set by a subcommand callback; otherwise main plays the game
  // --data-dir was given (before or after the subcommand); the folder is already in place and
  // the log file opened in it when a callback runs.
  bool dataDirGiven = false;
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
