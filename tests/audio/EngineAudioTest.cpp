// engine/audio: decoding, sources (one-shots, pause, time), the loopback mix and its WAV capture,
// the spectrum, and a run without a sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VorbisLength.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "support/TempFolder.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;
using namespace audiotest;

namespace {

// A content folder of its own, for clips that must be broken or made to measure.
class SoundsFolder {
public:
    // The old root is saved before SetRoot replaces it. Clips are cached by name, so the cache is
    // emptied as well; otherwise a name loaded earlier would still give the clip from the old
    // root.
    SoundsFolder() : _oldRoot(engine::Resources::Root()) {
        std::filesystem::create_directories(_folder / "sounds");
        engine::Resources::SetRoot(_folder.Path().string());
        AudioClip::UnloadAll();
    }
    // Empties the cache again, so that no clip made from this folder answers to its name in a
    // later test.
    ~SoundsFolder() {
        AudioClip::UnloadAll();
        engine::Resources::SetRoot(_oldRoot);
    }
    std::string File(const std::string& name) const { return (_folder / "sounds" / name).string(); }

private:
    TempFolder _folder;
    std::string _oldRoot;
};

// Each call makes a new object with one source, so sources in a test share no play state. The
// tests keep the bare pointer and do not delete it.
AudioSource* NewSource() { return engine::GameObject::Create("Source")->AddComponent<AudioSource>(); }

}  // namespace

// Loads every case by name from one temporary folder, then checks the decoded shape against the
// table. The WAV lengths follow from the sample counts written here.
TEST(AudioClipTest, DecodesShippedOggAndWavWithTheirLengthChannelsAndRate) {
    struct Case {
        const char* name;
        int channels;
        int rate;
        float length;
    };
    // Shipped Ogg files (mono effects, stereo music) and WAV files written here.
    SoundsFolder folder;
    // 44100 / 2 frames times 2 channels: 44100 values, which is 22050 frames.
    std::vector<int16_t> stereo(44100 / 2 * 2, 1000);  // 0.5 s of stereo at 44.1 kHz
    WriteWav(folder.File("Stereo.wav"), 2, 44100, stereo);
    // The division rounds down to 5512 frames, 0.24998 s, which is inside the 1 ms tolerance
    // around 0.25.
    WriteWav(folder.File("Mono.wav"), 1, 22050, std::vector<int16_t>(22050 / 4, -5));
    // Copied from the content directory by its full path, because the resource root already points
    // at the temporary folder.
    std::filesystem::copy_file(std::string(DICHROMA_CONTENT_DIR) + "/sounds/game/Step0.ogg", folder.File("Step0.ogg"));
    std::filesystem::copy_file(std::string(DICHROMA_CONTENT_DIR) + "/sounds/music/LevelComplete.ogg",
                               folder.File("Jingle.ogg"));
    // The last name carries a "Sounds/" prefix although its file lies directly in the sounds
    // folder, so the prefix must not count as a subfolder.
    const Case cases[] = {
        {"Stereo", 2, 44100, 0.5f},
        {"Mono", 1, 22050, 0.25f},
        {"Step0", 1, 48000, 0.07f},
        {"Sounds/Jingle", 2, 48000, 6.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        AudioClip* clip = AudioClip::Load(c.name, error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_NEAR(clip->length(), c.length, 1e-3);
        // sampleFrames counts once per moment, samples once per channel: the stereo clip has 22050
        // frames and 44100 samples.
        EXPECT_EQ(static_cast<int64_t>(clip->samples().size()), clip->sampleFrames() * c.channels);
        EXPECT_EQ(AudioClip::Load(c.name, error), clip) << "cached by name";
    }
    // The decoded music is not silence.
    AudioClip* jingle = AudioClip::Load("Jingle");
    int16_t peak = 0;
    for (int16_t v : jingle->samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    EXPECT_GT(peak, 3000);
}

TEST(AudioClipTest, BadNamesAndBrokenFilesSayWhichAndWhy) {
    SoundsFolder folder;
    std::ofstream(folder.File("Garbage.ogg")) << "not a sound at all";
    // The explicit length keeps the zero bytes, at which a plain C string would end. The file
    // stops before any data chunk, so the refusal has to come from the format fields.
    std::ofstream(folder.File("Float.wav"), std::ios::binary) << std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x03\0\x01\0\x80\xbb\0\0\0\xee\x02\0\x04\0\x20\0", 36);
    struct Case {
        const char* name;
        const char* error;
    };
    // Messages name a file from the root's last folder on, and that folder is a temporary one. The
    // table therefore writes @ for it, and the loop puts the real name in.
    const std::string root = std::filesystem::path(engine::Resources::Root()).filename().string();
    const Case cases[] = {
        {"Jmp", "sounds: no sound named 'Jmp' (@/sounds/Jmp.ogg or .wav)"},
        {"../secret", "sounds: invalid sound name '../secret'"},
        {"/etc/passwd", "sounds: invalid sound name '/etc/passwd'"},
        {"Garbage", "@/sounds/Garbage.ogg: not an Ogg Vorbis file"},
        {"Float", "@/sounds/Float.wav: only 16-bit PCM WAV files are supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string expected = c.error;
        // The messages for invalid names hold no path and stay as they are.
        if (auto at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, root);
        std::string error;
        EXPECT_EQ(AudioClip::Load(c.name, error), nullptr);
        EXPECT_EQ(error, expected);
    }
}

// Without a device a clip is measured at load from its pages, to the length a decoded clip has; a
// file that does not read plainly is left to vorbisfile, which refuses a damaged one as before.
TEST(AudioClipTest, AClipNobodyMixesIsMeasuredFromItsPagesAsADecodedOneIs) {
    const std::filesystem::path sounds = std::filesystem::path(engine::Resources::Root()) / "sounds";
    // Counts the files visited, so that a walk which finds next to nothing cannot pass.
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sounds)) {
        if (entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().string());
        std::string error;
        // The last argument picks the way: false measures the length from the pages, true decodes
        // at once.
        auto measured = AudioClip::Decode(entry.path().string(), "measured", error, false);
        auto decoded = AudioClip::Decode(entry.path().string(), "decoded", error, true);
        ASSERT_NE(measured, nullptr) << error;
        ASSERT_NE(decoded, nullptr) << error;
        EXPECT_EQ(measured->channels(), decoded->channels());
        EXPECT_EQ(measured->frequency(), decoded->frequency());
        EXPECT_EQ(measured->sampleFrames(), decoded->sampleFrames());
        // Asking the measured clip for its samples must still give the full decoded data, so
        // measuring puts decoding off and loses nothing.
        EXPECT_EQ(measured->samples(), decoded->samples());
        // Read from the pages, without vorbisfile: the same length, and no file is left to it.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int64_t frames = -1;
        EXPECT_TRUE(engine::VorbisFramesFromPages(bytes, frames));
        EXPECT_EQ(frames, decoded->sampleFrames());
        // What it does not read as a plain file goes to vorbisfile: cut short, two streams chained.
        EXPECT_FALSE(engine::VorbisFramesFromPages({bytes.begin(), bytes.end() - 1}, frames));
        std::vector<unsigned char> chained = bytes;
        chained.insert(chained.end(), bytes.begin(), bytes.end());
        EXPECT_FALSE(engine::VorbisFramesFromPages(chained, frames));
        ++checked;
    }
    EXPECT_GT(checked, 20);

    // Made only after the walk, because it moves the resource root. The path in sounds was taken
    // before that and still leads to the original files.
    SoundsFolder folder;
    std::ifstream in(sounds / "game/Coin0.ogg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An Ogg page starts with 27 fixed bytes, the last of them the number of segment sizes that
    // follow; the Vorbis identification packet then takes 30. With one segment the page ends at 27
    // + 1 + 30 = 58. The cast keeps a count above 127 from turning negative.
    const size_t firstPage = 27 + static_cast<unsigned char>(bytes[26]) + 30;  // the identification header
    ASSERT_GT(bytes.size(), firstPage + 64);
    // Keeps the length and the first page but overwrites everything after it, so the file starts
    // like real Vorbis and fails only at the later headers.
    std::string damaged = bytes.substr(0, firstPage) + std::string(bytes.size() - firstPage, 'x');
    std::ofstream(folder.File("Damaged.ogg"), std::ios::binary) << damaged;
    // 20 bytes are less than the fixed part of a single page header.
    std::ofstream(folder.File("OnlyAHeader.ogg"), std::ios::binary) << bytes.substr(0, 20);
    std::string error;
    EXPECT_EQ(AudioClip::Load("Damaged", error), nullptr);
    EXPECT_NE(error.find("Damaged.ogg: not an Ogg Vorbis file"), std::string::npos) << error;
    EXPECT_EQ(AudioClip::Load("OnlyAHeader", error), nullptr);
    EXPECT_NE(error.find("not an Ogg Vorbis file"), std::string::npos) << error;
}

// Goes through the named field as scene data does, not through SetClip: a name is resolved to a
// clip, reads back as the same name, and null clears it.
TEST(AudioClipTest, SceneDataNamesAClipAndAnUnknownNameFailsTheField) {
    engine::HeadlessEngine engine;
    auto* source = NewSource();
    std::string error;
    EXPECT_TRUE(engine::SetField(*source, "clip", engine::Json("game/Step1"), &error)) << error;
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "game/Step1");
    EXPECT_EQ(engine::GetField(*source, "clip"), engine::Json("game/Step1"));
    EXPECT_FALSE(engine::SetField(*source, "clip", engine::Json("game/NoSuchStep"), &error));
    EXPECT_NE(error.find("no sound named 'game/NoSuchStep'"), std::string::npos) << error;
    EXPECT_EQ(source->clip()->name(), "game/Step1") << "a refused value leaves the field";
    EXPECT_TRUE(engine::SetField(*source, "clip", engine::Json(nullptr), &error));
    EXPECT_EQ(source->clip(), nullptr);
}

// Both outputs keep the same play state: silent bookkeeping and the loopback mix.
class AudioSourceOutputs : public ::testing::TestWithParam<bool> {
protected:
    // The parameter chooses the output: true opens the loopback, false leaves no output open. Each
    // TEST_P below therefore runs twice with the same expectations.
    void SetUp() override {
        if (GetParam()) loopback = std::make_unique<Loopback>();
    }
    // Runs after the test body, so the engine and clips local to the body are gone before the
    // output closes.
    void TearDown() override { loopback.reset(); }
    std::unique_ptr<Loopback> loopback;
};

TEST_P(AudioSourceOutputs, PauseAndResumeKeepThePlayPosition) {
    engine::HeadlessEngine engine;
    auto tone = Tone(440, 3.0f);
    AudioSource* source = NewSource();
    source->SetClip(tone.get());
    source->Play();
    // A step is a sixtieth of a second, so 30 steps are 0.5 s.
    engine.Step(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    engine.Step(60);
    EXPECT_NEAR(source->time(), 0.5f, 0.02f) << "paused: the position stands";
    source->UnPause();
    engine.Step(30);
    EXPECT_NEAR(source->time(), 1.0f, 0.02f);
    source->SetTime(2.5f);
    EXPECT_NEAR(source->time(), 2.5f, 0.01f);
    // 45 steps are 0.75 s, and 2.5 + 0.75 lies beyond the 3 s clip. A clip that ran out reports
    // not playing and is back at time 0.
    engine.Step(45);  // past the end
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_P(AudioSourceOutputs, OneShotsOverlapOnOneSourceAndEndOnTheirOwn) {
    engine::HeadlessEngine engine;
    auto longTone = Tone(440, 1.0f);
    auto shortTone = Tone(660, 0.25f);
    AudioSource* source = NewSource();
    source->PlayOneShot(longTone.get(), 0.5f);
    // The long tone is 0.1 s in when the short ones start. After 30 more steps it stands at 0.6 of
    // 1 s, while the short ones ended after 0.25 s; another 30 steps bring it to 1.1 s and past
    // its end.
    engine.Step(6);
    source->PlayOneShot(shortTone.get(), 1.0f);
    source->PlayOneShot(shortTone.get(), 1.0f);
    EXPECT_TRUE(source->isPlaying());
    engine.Step(30);  // the short ones are over, the long one still plays
    EXPECT_TRUE(source->isPlaying());
    engine.Step(30);
    EXPECT_FALSE(source->isPlaying());
    // Many more than the voices: the oldest are cut, nothing is made per play.
    for (int i = 0; i < AudioDevice::kMaxVoices * 2; ++i) source->PlayOneShot(longTone.get(), 0.1f);
    EXPECT_TRUE(source->isPlaying());
    // Stop has to end the one-shots too, since no clip was ever set on this source.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceOutputs, PitchScalesThePaceAndZeroStandsStill) {
    engine::HeadlessEngine engine;
    auto tone = Tone(440, 5.0f);
    AudioSource* source = NewSource();
    source->SetClip(tone.get());
    source->SetPitch(2.0f);
    source->Play();
    engine.Step(30);
    EXPECT_NEAR(source->time(), 1.0f, 0.03f) << "twice as fast";
    // Pitch 0 is not a pause: the position stands, yet the source still counts as playing.
    source->SetPitch(0.0f);  // what the music observer sets at time scale 0
    engine.Step(30);
    EXPECT_NEAR(source->time(), 1.0f, 0.03f);
    EXPECT_TRUE(source->isPlaying());
    source->SetPitch(-1.0f);
    EXPECT_EQ(source->pitch(), 0.0f) << "negative pitch is taken as 0";
    source->SetPitch(0.5f);
    // 60 steps at half pace add 0.5 s to the 1.0 s reached before.
    engine.Step(60);
    EXPECT_NEAR(source->time(), 1.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioSourceOutputs, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Loopback") : std::string("Silent"); });

TEST(LoopbackTest, OneShotsOnOneSourceAddUpInTheMix) {
    Loopback loopback;
    ASSERT_TRUE(loopback.ok);
    engine::HeadlessEngine engine;
    auto tone = Tone(500, 1.0f, 0.2f);
    AudioSource* source = NewSource();
    // 800 stereo frames, one sixtieth of a second. The test calls Mix itself instead of stepping
    // the engine, so it decides exactly which samples each play lands in.
    std::vector<int16_t> mix(800 * 2);
    source->PlayOneShot(tone.get(), 1.0f);
    AudioDevice::Mix(mix.data(), 800);
    // Leaves out the first 200 frames; the second mix is measured over the same window, so the two
    // levels compare.
    const double one = Rms(mix, -1, 200);
    source->PlayOneShot(tone.get(), 1.0f);  // a second copy, 800 samples later: another phase
    // Drops both the first tone and the shifted copy before anything more is mixed. Only the next
    // two plays are heard, and they start at the same sample.
    source->Stop();
    source->PlayOneShot(tone.get(), 1.0f);
    source->PlayOneShot(tone.get(), 1.0f);  // two in phase: twice the level
    AudioDevice::Mix(mix.data(), 800);
    // Makes sure there was a real level to divide by. A tone of amplitude 0.2 comes to about 0.2 ×
    // 0.707 × 0.707 = 0.1 after the centre pan.
    EXPECT_GT(one, 0.05);
    EXPECT_NEAR(Rms(mix, -1, 200) / one, 2.0, 0.05);
}

TEST(LoopbackTest, EveryFrameOfASixtiethMixesExactly800Samples) {
    Loopback loopback;
    ASSERT_TRUE(loopback.ok);
    engine::HeadlessEngine engine;
    // Taken as a difference, so frames mixed earlier do not count.
    const int64_t before = AudioDevice::framesMixed();
    engine.Step(600);
    // 48000 / 60 = 800 exactly. Over 600 steps the total must be 480000 with no tolerance, so even
    // a one-sample drift fails.
    EXPECT_EQ(AudioDevice::framesMixed() - before, 600 * 800);
}

TEST(LoopbackTest, CapturesAKnownToneAtItsFrequencyAndLevel) {
    TempFolder folder;
    const std::string path = (folder / "tone.wav").string();
    {
        // The inner scope matters: locals go in reverse order, so the engine ends first and the
        // loopback closes last, before the file is read.
        Loopback loopback;
        ASSERT_TRUE(loopback.ok);
        std::string error;
        ASSERT_TRUE(AudioDevice::StartCapture(path, error)) << error;
        engine::HeadlessEngine engine;
        auto tone = Tone(440, 2.0f, 0.5f);
        AudioSource* source = NewSource();
        source->SetClip(tone.get());
        source->SetVolume(0.5f);
        source->Play();
        // One second of a two-second tone, so the capture does not reach the end of the clip.
        engine.Step(60);
    }  // closing completes the file
    Wav wav = ReadWav(path);
    ASSERT_TRUE(wav.ok);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 48000);
    EXPECT_EQ(wav.bits, 16);
    // Asserted, not just expected, because the loop below indexes up to frame 47999.
    ASSERT_EQ(wav.samples.size(), 48000u * 2);
    // Frequency from the rising zero crossings of the left channel over the second half second.
    int crossings = 0;
    // Even indices are the left channel. Half a second of 440 Hz has about 220 rising crossings,
    // doubled to a rate per second; the tolerance of 4 allows two crossings more or less.
    for (size_t i = 24001; i < 48000; ++i)
        if (wav.samples[(i - 1) * 2] < 0 && wav.samples[i * 2] >= 0) ++crossings;
    EXPECT_NEAR(crossings * 2.0, 440.0, 4.0);
    // A centred mono source at volume 0.5: 0.25 × sin per channel, less the centre pan's −3 dB.
    const double rms = Rms(wav.samples, 0, 24000);
    // Works out to 0.25 × 0.707 × 0.707 = 0.125.
    EXPECT_NEAR(rms, 0.25 / std::sqrt(2.0) * std::sqrt(0.5), 0.03);
    EXPECT_NEAR(Rms(wav.samples, 1, 24000), rms, 1e-3) << "both channels alike";
}

TEST(LoopbackTest, TheListenerVolumeMutesTheWholeMix) {
    Loopback loopback;
    ASSERT_TRUE(loopback.ok);
    engine::HeadlessEngine engine;
    auto tone = Tone(300, 1.0f);
    NewSource()->PlayOneShot(tone.get(), 1.0f);
    // The four mixes below use 3200 of the tone's 48000 frames, so silence cannot come from the
    // one-shot running out.
    std::vector<int16_t> mix(800 * 2);
    engine::AudioListener::SetVolume(0.0f);
    AudioDevice::Mix(mix.data(), 800);
    // Overwrites the buffer, so only the second, settled block is measured; a 0.0 RMS then means
    // that every sample is zero.
    AudioDevice::Mix(mix.data(), 800);  // past the gain's smoothing
    EXPECT_EQ(Rms(mix), 0.0);
    // Shows that the one-shot went on while muted, and leaves the shared listener volume at 1 for
    // later tests.
    engine::AudioListener::SetVolume(1.0f);
    AudioDevice::Mix(mix.data(), 800);
    AudioDevice::Mix(mix.data(), 800);
    EXPECT_GT(Rms(mix), 0.05);
}

// No output is opened here, so the spectrum and the samples have to be available without a mix.
TEST(SpectrumTest, ASinePeaksAtItsBin) {
    engine::HeadlessEngine engine;
    struct Case {
        float frequency;
        int bin;  // frequency × 2048 / 48000
    };
    // A bin is 48000 / 2048 = 23.4375 Hz wide. The frequencies are whole multiples of it, such as
    // 64 × 23.4375 = 1500, so each peak falls on one bin and not between two.
    for (Case c : {Case{1500.0f, 64}, Case{375.0f, 16}, Case{9000.0f, 384}}) {
        SCOPED_TRACE(c.frequency);
        auto tone = Tone(c.frequency, 2.0f, 1.0f);
        AudioSource* source = NewSource();
        source->SetClip(tone.get());
        source->Play();
        engine.Step(30);
        std::vector<float> spectrum(1024);
        source->GetSpectrumData(spectrum.data(), 1024, 0);
        const int peak = static_cast<int>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
        EXPECT_EQ(peak, c.bin);
        EXPECT_NEAR(spectrum[static_cast<size_t>(peak)], 0.5f, 0.03f);
        // Eight bins are 187.5 Hz away from the tone.
        EXPECT_LT(spectrum[static_cast<size_t>(peak + 8)], 0.01f) << "a narrow peak";
        std::vector<float> samples(1024);
        source->GetOutputData(samples.data(), 1024, 0);
        float top = 0;
        for (float s : samples) top = std::max(top, std::fabs(s));
        // Even the lowest tone, with 128 samples to a cycle, passes its crest several times within
        // 1024 samples, so the full amplitude shows.
        EXPECT_NEAR(top, 1.0f, 0.02f);
        // The tone is freed at the end of this pass while its source object was not destroyed
        // here, so playing stops first.
        source->Stop();
    }
}

TEST(AudioDeviceTest, NoSoundDeviceRunsSilentAndSaysSoOnce) {
    // OpenAL reads its drivers once per process, at the first call: this test runs on its own.
    setenv("ALSOFT_DRIVERS", "-jack,-pulse,-alsa,-oss,-solaris,-sndio,-qsa,-port,-opensl,-sdl2,-pipewire,-core,-null,-wave", 1);
    // Must exist before the first attempt to open, or the single warning would not be counted.
    engine::LogCapture log;
    EXPECT_FALSE(AudioDevice::OpenDevice());
    // The second attempt fails like the first but must not warn again, which the count of 1 below
    // checks.
    EXPECT_FALSE(AudioDevice::OpenDevice());
    EXPECT_EQ(AudioDevice::output(), engine::AudioOutput::None);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "audio: no sound device (none could be opened); the game runs silent"), 1);
    // The game goes on: sources keep time and end as with sound.
    engine::HeadlessEngine engine;
    auto tone = Tone(440, 0.5f);
    AudioSource* source = NewSource();
    source->SetClip(tone.get());
    source->Play();
    engine.Step(15);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 0.02f);
    // 45 steps in all are 0.75 s, beyond the 0.5 s tone.
    engine.Step(30);
    EXPECT_FALSE(source->isPlaying());
}
