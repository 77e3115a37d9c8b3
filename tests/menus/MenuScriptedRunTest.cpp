// A scripted whole-program run through the menu screens (the built dichroma executable): the
// screens follow each other by keyboard, pad and clicks, and every way out of the settings saves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

std::vector<Json> RunEvents(const std::string& arguments, int& exitCode) {
    const std::string command = std::string(DICHROMA_BINARY) + " " + arguments + " 2>/dev/null";
    std::vector<Json> events;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return events;
    std::string out;
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, count);
    const int status = ::pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) events.push_back(Json::parse(line, nullptr, false));
    return events;
}

std::vector<std::string> Field(const std::vector<Json>& events, const char* event, const char* field) {
    std::vector<std::string> names;
    for (const Json& e : events)
        if (e.is_object() && e.value("event", "") == event) names.push_back(e.value(field, ""));
    return names;
}

TEST(MenuScriptedRun, KeyboardPadAndClicksGoThroughEveryScreen) {
    TempFolder folder;
    int code = -1;
    const auto events = RunEvents("--script " DICHROMA_TEST_FIXTURES "/menus/through-the-menus.script --headless --scene MainMenu"
                                  " --events --max-seconds 30 --data-dir '" + folder.Path().string() + "'", code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Field(events, "scene", "name"),
              (std::vector<std::string>{"MainMenu", "SettingsNS", "Credits", "SettingsNS", "HelpAlternative", "SettingsNS",
                                        "MainMenu", "WorldSelection"}));
    EXPECT_EQ(Field(events, "click", "name"),
              (std::vector<std::string>{"SettingsButton", "CreditsButton", "HelpButton", "ResetProgressButton", "StartButton"}));
    // Leaving the settings for the credits, the help and (through the dialog) the main menu saves;
    // the program's end saves once more.
    int saves = 0;
    for (const Json& e : events)
        if (e.is_object() && e.value("event", "") == "save") {
            ++saves;
            EXPECT_TRUE(e.value("ok", false)) << e.dump();
        }
    EXPECT_GE(saves, 3);
    EXPECT_TRUE(Field(events, "error", "message").empty());
}

}  // namespace
