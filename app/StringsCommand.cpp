// `dichroma strings check`: checks the string tables of the content folder (content/strings/LANG/
// AREA.json; --content-dir for another) against English and against the fonts that draw them, and
// prints one line per problem, naming the file and the key (the list: game/localization/StringTableCheck.h).
//   exit 0  the tables are complete and every text can be drawn; one summary line
//   exit 3  problems were found; they are listed, then counted
#include <cstdio>

#include "app/Commands.h"
#include "game/localization/StringTableCheck.h"

namespace {

int Check() {
  const QXLocalization::StringCheckReport report =
      QXLocalization::StringTableCheck::Run(QXLocalization::StringTableCheck::ShippedLanguages());
  for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
  std::printf("strings: %d languages, %d areas, %d keys: %s\n", report.languages, report.areas, report.keys,
              report.problems.empty() ? "ok" : (std::to_string(report.problems.size()) + " problems").c_str());
  return report.problems.empty() ? 0 : 3;
}

void Setup(CLI::App& app, CommandContext& ctx) {
  CLI::App* strings = app.add_subcommand("strings", "Check the string tables of every language");
  strings->require_subcommand(1);
  CLI::App* check = strings->add_subcommand(
      "check", "Missing and empty texts, keys of one table only, placeholders and tags unlike English, characters no font draws");
  check->callback([&ctx] {
    ctx.commandRan = true;
    ctx.exitCode = Check();
  });
}

CommandRegistrar registrar{"strings", &Setup};

}  // namespace
