// `dichroma save dump|write|check`: the save file as JSON and back.
//   dump FILE        the save as canonical JSON on stdout; exit 3 "unreadable: REASON"
//   write JSON OUT   build the tree from the JSON and save it to OUT; exit 2 naming the
//                    bad value, nothing written. Takes the lock of OUT's folder as the game
//                    does (waiting up to kLockWaitSeconds for a running game or tool to let
//                    go); exit 1 when it cannot be had or the file cannot be written
//   check FILE       exit 0 when readable, 3 when not
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/Commands.h"
#include "engine/platform/FolderLock.h"
#include "game/core/SaveFileError.h"
#include "game/core/SaveJson.h"
#include "game/core/SerializationHelpers.h"

namespace {

constexpr double kLockWaitSeconds = 10;

struct SaveArguments {
  std::string file;
  std::string json;
  std::string out;
};

int Dump(const std::string& file) {
  std::string reason;
  GameDynamicData::Ptr game = SerializationHelpers::ReadFile(file, reason);
  if (!game) {
    std::printf("unreadable: %s\n", reason.c_str());
    return 3;
  }
  std::cout << SaveJson::ToJson(*game).dump(2) << "\n";
  return 0;
}

int Check(const std::string& file) {
  std::string reason;
  if (!SerializationHelpers::ReadFile(file, reason)) {
    std::printf("unreadable: %s\n", reason.c_str());
    return 3;
  }
  return 0;
}

int Write(const std::string& jsonFile, const std::string& out) {
  std::ifstream input(jsonFile, std::ios::binary);
  if (!input) {
    std::fprintf(stderr, "%s: cannot open\n", jsonFile.c_str());
    return 2;
  }
  nlohmann::ordered_json json;
  std::string error;
  if (!SaveJson::Parse(input, json, error)) {
    std::fprintf(stderr, "%s: not JSON: %s\n", jsonFile.c_str(), error.c_str());
    return 2;
  }
  GameDynamicData::Ptr game = SaveJson::FromJson(json, error);
  if (!game) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  std::string folder = std::filesystem::path(out).parent_path().string();
  if (folder.empty()) folder = ".";
  std::string lockError;
  const auto lock = engine::FolderLock::Acquire(folder, kLockWaitSeconds, lockError, [&] {
    std::fprintf(stderr, "waiting for the folder '%s': another dichroma is using it\n", folder.c_str());
  });
  if (!lock) {
    std::fprintf(stderr, "could not save progress to %s: %s\n", out.c_str(), lockError.c_str());
    return 1;
  }
  try {
    SerializationHelpers::SerializeObjectToFile(out, *game);
  } catch (const SaveFileError&) {
    return 1;  // the save has logged its reason (file and cause) already
  }
  return 0;
}

void Setup(CLI::App& app, CommandContext& ctx) {
  static SaveArguments args;
  CLI::App* save = app.add_subcommand("save", "Inspect and write save files");
  save->require_subcommand(1);
  CLI::App* dump = save->add_subcommand("dump", "Print a save file as JSON");
  dump->add_option("FILE", args.file, "Save file")->required();
  dump->callback([&ctx] {
    ctx.commandRan = true;
    ctx.exitCode = Dump(args.file);
  });
  CLI::App* write = save->add_subcommand("write", "Write a save file from JSON");
  write->add_option("JSON", args.json, "JSON file in the shape `save dump` prints")->required();
  write->add_option("OUT", args.out, "Save file to write")->required();
  write->callback([&ctx] {
    ctx.commandRan = true;
    ctx.exitCode = Write(args.json, args.out);
  });
  CLI::App* check = save->add_subcommand("check", "Exit 0 when a save file is readable, 3 when not");
  check->add_option("FILE", args.file, "Save file")->required();
  check->callback([&ctx] {
    ctx.commandRan = true;
    ctx.exitCode = Check(args.file);
  });
}

CommandRegistrar registrar{"save", &Setup};

}  // namespace
