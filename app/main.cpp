// The dichroma executable: parses the command line, runs a subcommand, or plays.
#include <cstdio>

#include "app/Commands.h"
#include "engine/base/Version.h"

std::vector<RegisteredCommand>& RegisteredCommands() {
  static std::vector<RegisteredCommand> commands;
  return commands;
}

CommandRegistrar::CommandRegistrar(const char* name, CommandSetup setup) {
  RegisteredCommands().push_back({name, setup});
}

int main(int argc, char** argv) {
  CLI::App app{"Dichroma: a side-scrolling runner in two colours", "dichroma"};
  app.set_version_flag("--version", std::string("dichroma ") + engine::VersionString());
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
  std::printf("dichroma %s: no window yet; use --headless --frames N\n", engine::VersionString());
  return 0;
}
