// What the game data manager does when the save or its folder is not its own to write: a save
// that exists but cannot be read is never written over, a damaged one is kept aside (whole,
// logged, a few at most), and a second game on the same folder plays without saving.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fstream>

#include "coredata/CoreDataFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Window.h"
#include "game/core/SaveFileError.h"
#include "game/core/SerializationHelpers.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ScopedReadHooks {
    explicit ScopedReadHooks(SerializationHelpers::ReadHooks hooks) : _hooks(std::move(hooks)) {
        SerializationHelpers::SetReadHooksForTesting(&_hooks);
    }
    ~ScopedReadHooks() { SerializationHelpers::SetReadHooksForTesting(nullptr); }
    SerializationHelpers::ReadHooks _hooks;
};

// Another process holding the data folder's lock, as a second game would, until the object goes.
class OtherProcessHoldsTheFolder {
public:
    explicit OtherProcessHoldsTheFolder(const std::string& folder) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(_release), 0);
        _pid = ::fork();
        if (_pid == 0) {
            ::close(_release[1]);  // so the read below ends when the parent closes its end
            std::string error;
            auto lock = engine::FolderLock::Acquire(folder, 0, error);
            char c = lock ? 'y' : 'n';
            [[maybe_unused]] ssize_t n = ::write(ready[1], &c, 1);
            n = ::read(_release[0], &c, 1);
            ::_exit(0);
        }
        ::close(_release[0]);
        char c = 0;
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'y') << "the other process got the lock";
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~OtherProcessHoldsTheFolder() {
        ::close(_release[1]);
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
    pid_t pid() const { return _pid; }

private:
    pid_t _pid = -1;
    int _release[2] = {-1, -1};
};

}  // namespace

// Only a missing file means a fresh start that may be saved over; a file that is there but cannot
// be opened or read keeps its bytes, whatever the run does, and the player is told once.
TEST_F(CoreDataTest, ASaveThatCannotBeReadIsNeverWrittenOver) {
    SetLevel(0, 1, true, 2);
    Manager().Save();
    const std::string saved = ReadText(SaveFile());
    struct Case {
        const char* name;
        SerializationHelpers::ReadHooks hooks;
        const char* cause;
    };
    const Case cases[] = {
        {"no permission", {[] { return EACCES; }, nullptr}, "Permission denied"},
        {"I/O error at open", {[] { return EIO; }, nullptr}, "Input/output error"},
        {"no descriptors left", {[] { return EMFILE; }, nullptr}, "Too many open files"},
        {"no memory", {[] { return ENOMEM; }, nullptr}, "Cannot allocate memory"},
        {"I/O error while reading", {nullptr, [] { return EIO; }}, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        {
            ScopedReadHooks hooks(c.hooks);
            Restart();
            Manager();
        }
        EXPECT_FALSE(Manager().LevelDynamicDataForCurrentPlayer(0, 1)->IsFinished()) << "plays with fresh progress";
        const std::string reason = Manager().SaveBlockedReason();
        EXPECT_NE(reason.find(SaveFile().string()), std::string::npos) << reason;
        EXPECT_NE(reason.find(c.cause), std::string::npos) << reason;
        EXPECT_EQ(engine::Window::titleNote(), "progress is NOT saved: the save file cannot be read");

        SetLevel(0, 3, true);
        EXPECT_THROW(Manager().Save(), SaveFileError);
        engine::Application::NotifyPause(true);
        Manager().ResetProgress();
        engine::Application::Quit();
        EXPECT_EQ(ReadText(SaveFile()), saved) << "the file is as it was";
        EXPECT_EQ(capture.Count(LogLevel::Error, "Progress will not be saved: " + reason), 1) << "said once";
        engine::Window::SetTitleNote("");
    }

    // An interrupted open is tried again: the progress is there.
    int interruptions = 1;
    {
        ScopedReadHooks hooks({[&] { return interruptions-- > 0 ? EINTR : 0; }, nullptr});
        Restart();
        Manager();
    }
    EXPECT_EQ(Manager().SaveBlockedReason(), "");
    EXPECT_TRUE(Manager().LevelDynamicDataForCurrentPlayer(0, 1)->IsFinished());
}

TEST_F(CoreDataTest, DamagedSavesAreKeptWholeAFewAtMost) {
    Manager();  // holds the folder from here; each restart reads the file again
    auto startWith = [&](const std::string& contents) {
        { std::ofstream(SaveFile(), std::ios::binary) << contents; }
        Restart();
        Manager();
        return GameDataManager::UnreadableSaveFilePath();
    };
    const std::string first = startWith("damaged one");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(ReadText(first), "damaged one");
    EXPECT_EQ(startWith("damaged one"), first) << "the same bytes are not copied twice";
    const std::string second = startWith("damaged two");
    EXPECT_NE(second, first);
    EXPECT_EQ(ReadText(first), "damaged one") << "an earlier copy is kept";
    EXPECT_EQ(ReadText(second), "damaged two");

    for (int i = 3; i <= 8; ++i) startWith("damaged " + std::to_string(i));
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
        copies += entry.path().filename().string().rfind("GameDynamicData.unreadable", 0) == 0;
    EXPECT_EQ(copies, static_cast<int>(GameDataManager::kKeptUnreadableCopies));
    EXPECT_FALSE(std::filesystem::exists(first)) << "the oldest go first";
    EXPECT_EQ(ReadText(GameDataManager::UnreadableSaveFilePath()), "damaged 8");

    // A file far past the reader's cap (sparse, so it costs no disk): only the cap is copied.
    std::filesystem::resize_file(SaveFile(), 1ull << 30);
    Restart();
    LogCapture capture;
    Manager();
    EXPECT_EQ(std::filesystem::file_size(GameDataManager::UnreadableSaveFilePath()), 16u << 20);
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_NE(capture.entries()[0].message.find("(its first 16 MiB only)"), std::string::npos) << capture.entries()[0].message;
}

// The oldest copy of this second is gone already (only the newest few stay): a new copy made in
// the same second must still be named after the newest, not take the free oldest name, or it
// would sort first and be the next one removed.
TEST_F(CoreDataTest, ANewDamagedCopySortsAfterTheOnesOfItsSecond) {
    Manager();
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string stamped = SaveFile().string() + ".unreadable-" + stamp;
    for (const char* n : {"-002", "-003", "-004", "-005"}) std::ofstream(stamped + n) << "kept " << n;
    { std::ofstream(SaveFile(), std::ios::binary) << "damaged now"; }
    Restart();
    Manager();
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
        if (entry.path().filename().string().rfind("GameDynamicData.unreadable", 0) == 0) copies.push_back(entry.path().string());
    std::sort(copies.begin(), copies.end());
    ASSERT_EQ(copies.size(), GameDataManager::kKeptUnreadableCopies);
    EXPECT_EQ(std::filesystem::path(copies.back()).filename(), std::filesystem::path(GameDataManager::UnreadableSaveFilePath()).filename())
        << "the new copy is the newest";
    EXPECT_EQ(ReadText(copies.back()), "damaged now");
}

// A disk that fills up while the copy is made (a file size limit stands in for it) leaves no
// partial copy and no temporary file, and says so.
TEST_F(CoreDataTest, ACopyThatCannotBeCompletedLeavesNothing) {
    { std::ofstream(SaveFile(), std::ios::binary) << std::string(256 * 1024, 'x'); }
    struct rlimit before;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit limited = before;
    limited.rlim_cur = 64 * 1024;
    ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    LogCapture capture;
    Manager();
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, SIG_DFL);
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_NE(capture.entries()[0].message.find("no copy of it could be kept"), std::string::npos)
        << capture.entries()[0].message;
}

TEST_F(CoreDataTest, ASecondGameOnTheSameFolderPlaysWithoutSaving) {
    SetLevel(0, 1, true);
    Manager().Save();
    const std::string saved = ReadText(SaveFile());
    Restart();  // this game lets go of the folder; another one takes it
    {
        OtherProcessHoldsTheFolder other(_folder.Path().string());
        LogCapture capture;
        GameDataManager& manager = Manager();
        EXPECT_TRUE(manager.LevelDynamicDataForCurrentPlayer(0, 1)->IsFinished()) << "the progress is there to play";
        const std::string reason = manager.SaveBlockedReason();
        EXPECT_NE(reason.find("is in use by another running dichroma (process " + std::to_string(other.pid()) + ")"),
                  std::string::npos)
            << reason;
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        EXPECT_EQ(engine::Window::titleNote(), "progress is NOT saved: another Dichroma uses the same data folder");
        SetLevel(0, 2, true);
        EXPECT_THROW(manager.Save(), SaveFileError);
        engine::Application::Quit();
        EXPECT_EQ(ReadText(SaveFile()), saved) << "the other game's progress is untouched";
        engine::Window::SetTitleNote("");
        Restart();
    }
    Manager();  // the other game is gone: this one saves again
    EXPECT_EQ(Manager().SaveBlockedReason(), "");
    SetLevel(0, 2, true);
    Manager().Save();
    EXPECT_NE(ReadText(SaveFile()), saved);
}

TEST_F(CoreDataTest, TemporaryFilesOfKilledSavesAreRemovedAtStart) {
    const std::filesystem::path stale = _folder / "GameDynamicData.tmp-abandoned";
    const std::filesystem::path other = _folder / "notes.tmp-mine";
    std::ofstream(stale) << "half a save";
    std::ofstream(other) << "not ours";
    Manager();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(other));
}
