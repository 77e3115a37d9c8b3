// A shipped level played from its solution: the sounds the run starts line up with what the run
// did, and `dichroma simulate --audio-out` writes what is heard (nothing with the "music" key at 0).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "audio/AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Platform.h"
#include "game/audio/MusicManager.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/util/LevelSimulation.h"
#include "support/TempFolder.h"

namespace {

// One notification from the audio side. The test collects these in the order they come, so the
// first entry is the first thing the run started.
struct Heard {
    std::string what;  // a clip name, or "music:" + track
    float volumeScale;
    // Taken from the test's own counter, since neither event passes a frame number.
    int frame;
};

std::string Solution(const std::string& level) { return std::string(DICHROMA_CONTENT_DIR) + "/levels/" + level + ".inputs"; }

}  // namespace

TEST(LevelSoundsTest, TheSoundsOfASolvedLevelComeInTheFramesOfTheRunsEvents) {
    // A new data folder keeps settings and progress saved elsewhere out of the run.
    TempFolder data;
    ASSERT_TRUE(engine::Platform::SetPersistentDataPath(data.Path().string()));
    LevelSceneSource::Install();
    LevelSimulation::Options options;
    options.sceneName = "Level-0-2";
    std::string error;
    ASSERT_TRUE(InputScript::LoadFile(Solution("Level-0-2"), options.script, error)) << error;
    int frame = 0;
    // The callback comes once frame f is done, so what is heard next belongs to f + 1. Sounds
    // before the first callback count as frame 0.
    options.afterFrame = [&](int f) { frame = f + 1; };
    std::vector<Heard> heard;
    // Both listeners are added before Run, because the level's track starts with the run and must
    // be the first entry.
    auto shots = engine::AudioDevice::OneShotDidStartEvent.Add(
        [&](std::string_view clip, float scale) { heard.push_back({std::string(clip), scale, frame}); });
    auto tracks = MusicManager::MusicTrackDidChangeEvent.Add(
        [&](std::string_view track) { heard.push_back({"music:" + std::string(track), 0, frame}); });
    LevelSimulation::Result r;
    const bool ran = LevelSimulation::Run(options, r, error);
    // The lambdas refer to locals of this test, so they are removed before the ASSERT below can
    // return and leave them dangling.
    engine::AudioDevice::OneShotDidStartEvent.Remove(shots);
    MusicManager::MusicTrackDidChangeEvent.Remove(tracks);
    engine::Platform::ResetPersistentDataPath();
    ASSERT_TRUE(ran) << error;
    ASSERT_TRUE(r.finished);

    // With rfind(prefix, 0) a match can only be at position 0, so this is a starts-with test.
    // "music:" therefore matches a change to any track, even one with an empty name.
    auto heardAt = [&](int f, const std::string& prefix) {
        for (const Heard& h : heard)
            if (h.frame == f && h.what.rfind(prefix, 0) == 0) return true;
        return false;
    };
    // With firstSwitch left at INT32_MAX, a run without switches would fail on any colour sound at
    // all.
    int jumps = 0, switches = 0, coins = 0, crystals = 0, firstSwitch = INT32_MAX;
    for (const LevelSimulation::Event& e : r.events) {
        SCOPED_TRACE(e.event + " " + e.kind + " at frame " + std::to_string(e.frame));
        if (e.event == "jump") {
            ++jumps;
            // The run's "ground" is the first jump since the ground (count 0): from the ground, or in
            // the air after running off an edge (the jump from nowhere); "air" is any later one.
            if (e.kind == "ground")
                EXPECT_TRUE(heardAt(e.frame, "game/JumpStart") || heardAt(e.frame, "game/JumpFromNowhere"));
            else
                EXPECT_TRUE(heardAt(e.frame, "game/DoubleJump"));
            EXPECT_TRUE(heardAt(e.frame, "game/Flying"));
        } else if (e.event == "switch") {
            ++switches;
            firstSwitch = std::min(firstSwitch, e.frame);
            EXPECT_TRUE(heardAt(e.frame, e.kind == "blue" ? "game/ColorSwitchBlue" : "game/ColorSwitchRed"));
        } else if (e.event == "pickup" && e.kind == "coin") {
            ++coins;
            // The sound may come up to two frames before the event: for a pickup at frame 100,
            // frames 98, 99 and 100 pass and 101 fails.
            EXPECT_TRUE(heardAt(e.frame, "game/Coin") || heardAt(e.frame - 1, "game/Coin") || heardAt(e.frame - 2, "game/Coin"));
        } else if (e.event == "pickup" && e.kind == "crystal") {
            ++crystals;
            EXPECT_TRUE(heardAt(e.frame, "game/Crystal"));
        } else if (e.event == "finish") {
            EXPECT_TRUE(heardAt(e.frame, "game/Finish"));
            EXPECT_TRUE(heardAt(e.frame, "music:")) << "the music is cut as the run finishes";
        }
    }
    // Without these counts a run that reported no events would pass the loop above unchecked.
    EXPECT_GT(jumps, 0);
    EXPECT_GT(switches, 0);
    EXPECT_GT(coins, 0);
    EXPECT_GT(crystals, 0);
    int landings = 0, steps = 0;
    for (const Heard& h : heard) {
        if (h.what.rfind("game/ColorSwitch", 0) == 0) {
            EXPECT_GE(h.frame, firstSwitch) << "the start colour is silent";
        }
        // Landings and steps are only counted, not matched to frames; each comparison adds 0 or 1.
        landings += h.what.rfind("game/Landing", 0) == 0;
        steps += h.what.rfind("game/Step", 0) == 0;
    }
    EXPECT_GT(landings, 0);
    EXPECT_GT(steps, 10);
    // front() on an empty vector is undefined, so this one has to stop the test.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().what, "music:music/Ocean") << "the world's track starts with the level";
}

namespace {

// Runs `dichroma simulate` on Level-0-2's solution with --audio-out; returns the WAV.
audiotest::Wav SimulateWithAudioOut(const TempFolder& folder, const char* settings) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the command starts. With null no file is written.
    if (settings) std::ofstream(folder / "settings.json") << settings;
    const std::string wav = (folder / "run.wav").string();
    const std::string command = std::string(DICHROMA_BINARY) + " simulate Level-0-2 --inputs " + Solution("Level-0-2") +
                                " --data-dir " + folder.Path().string() + " --audio-out " + wav + " > " +
                                (folder / "out.txt").string() + " 2>&1";
    // ASSERT cannot be used in a function that returns a value, so a failed command is only
    // recorded here and the callers check wav.ok.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return audiotest::ReadWav(wav);
}

}  // namespace

TEST(LevelSoundsTest, AudioOutWritesWhatIsHeardFrameByFrame) {
    TempFolder folder;
    audiotest::Wav wav = SimulateWithAudioOut(folder, nullptr);
    ASSERT_TRUE(wav.ok);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 48000);
    std::ifstream out(folder / "out.txt");
    std::string line, outcome;
    while (std::getline(out, line))  // the run's outcome line, among whatever the log printed
        if (line.find("finished") != std::string::npos) outcome = line;
    ASSERT_FALSE(outcome.empty()) << "no outcome line in the output";
    // 48000 / 60 = 800 samples per channel for each game frame, times two interleaved channels.
    EXPECT_EQ(wav.samples.size() % (800 * 2), 0u) << "800 samples per frame";
    const size_t frames = wav.samples.size() / 2;
    EXPECT_GT(frames, 16u * 48000) << "the whole run, about 16.8 s";
    // The first second and the end are left out: with 16.8 s, frames / 48000 is 16 and the loop
    // covers seconds 1 to 14.
    for (size_t second = 1; second + 1 < frames / 48000; ++second) {
        SCOPED_TRACE(second);
        EXPECT_GT(audiotest::Rms(wav.samples, -1, second * 48000, (second + 1) * 48000), 0.01) << "not silent in play";
    }
    // The same run gives the same samples.
    TempFolder again;
    // A second folder, so nothing the first run saved can influence this one.
    audiotest::Wav second = SimulateWithAudioOut(again, nullptr);
    EXPECT_TRUE(second.samples == wav.samples);
}

TEST(LevelSoundsTest, WithTheMusicKeyAtZeroTheWholeRunIsSilent) {
    TempFolder folder;
    audiotest::Wav wav = SimulateWithAudioOut(folder, "{\"music\": 0}");
    ASSERT_TRUE(wav.ok);
    // An empty or cut-off WAV would also count as silent, so the length is checked first.
    EXPECT_GT(wav.samples.size(), 16u * 48000 * 2);
    size_t loud = 0;
    // Counting gives one number on failure instead of a message per sample.
    for (int16_t v : wav.samples) loud += v != 0;
    EXPECT_EQ(loud, 0u) << "every sample is zero";
}
