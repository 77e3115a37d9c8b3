/*
 * Checks how input scripts, lines of a frame number and an action, are read from text. Good text
 * has to give entries in order with their frame, action and source line. Bad text or an unreadable
 * file has to return false with an error that says where the trouble is.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/util/InputScript.h"

using Action = InputScript::ActionEnum;

TEST(InputScript, ReadsActionsCommentsAndBlankLines) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("# solution\n0 jump+\n\n  12\tjump-   # short hop\n40 switch\r\n40 pause\n95 resume",
                                   script, error))
        << error;
    ASSERT_EQ(script.entries.size(), 5u);
    const std::pair<int, Action> expected[] = {
        {0, Action::JumpPress}, {12, Action::JumpRelease}, {40, Action::Switch}, {40, Action::Pause}, {95, Action::Resume}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(script.entries[i].frame, expected[i].first);
        EXPECT_EQ(script.entries[i].action, expected[i].second);
    }
    EXPECT_EQ(script.entries[1].line, 4);
}

TEST(InputScript, BadLinesNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"0 jump+\n5 jmup", "line 2: unknown action 'jmup' (expected jump+, jump-, switch, pause or resume)"},
        {"jump+", "line 1: expected 'FRAME ACTION', got 'jump+'"},
        {"1 jump+ now", "line 1: expected 'FRAME ACTION', got '1 jump+ now'"},
        {"-3 jump+", "line 1: frame '-3' is not a whole number from 0 to 100000000"},
        {"1.5 switch", "line 1: frame '1.5' is not a whole number from 0 to 100000000"},
        {"99999999999 switch", "line 1: frame '99999999999' is not a whole number from 0 to 100000000"},
        {"10 jump+\n# gap\n4 jump-", "line 3: frame 4 comes before frame 10 of line 1"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        InputScript script;
        // An entry from before the call, to show that a failed parse neither clears the script nor
        // adds the good lines read before the bad one.
        script.entries.push_back({7, Action::Switch, 1});
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, script, error));
        EXPECT_EQ(error, message);
        EXPECT_EQ(script.entries.size(), 1u);  // left as it was
    }
}

TEST(InputScript, MissingFileIsAnError) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::LoadFile("/nonexistent/solution.inputs", script, error));
    EXPECT_EQ(error, "/nonexistent/solution.inputs: cannot read the input script");
}
