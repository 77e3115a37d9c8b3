/*
 * Requests screenshots under a folder checked once in Start. Update picks the moment by recording
 * type, and SaveScreenshot builds the file name from the current frame number. An empty _path is
 * the shared sign that saving is off, while the pause key goes on working. Sequence mode also
 * changes the engine's capture frame rate, which OnDestroy sets back to 0.
 */
#include "game/devtools/ScreenshotRecorder.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/ScreenCapture.h"

namespace fs = std::filesystem;

void ScreenshotRecorder::Describe(engine::TypeInfo<ScreenshotRecorder>& t) {
    t.Field("_folder", &ScreenshotRecorder::_folder)
        .Field("_frameRate", &ScreenshotRecorder::_frameRate)
        .Field("_interval", &ScreenshotRecorder::_interval)
        .Field("_recordingType", &ScreenshotRecorder::_recordingType)
        .Field("_superSize", &ScreenshotRecorder::_superSize)
        .Field("_pauseWithPButton", &ScreenshotRecorder::_pauseWithPButton);
}

DICHROMA_ENUM(ScreenshotRecorder::RecordingType, {"Sequence", ScreenshotRecorder::RecordingType::Sequence},
              {"DeleteForScreenshot", ScreenshotRecorder::RecordingType::DeleteForScreenshot},
              {"Interval", ScreenshotRecorder::RecordingType::Interval})
DICHROMA_COMPONENT(ScreenshotRecorder)

std::string ScreenshotRecorder::ShotName(const std::string& folder, int frame) {
    // The number is padded to four digits and not cut: frame 12345 gives "12345 shot.png", which
    // sorts by name before "9999 shot.png".
    return fmt::format("{0}/{1:04} shot.png", folder, frame);
}

// Decides from the text of the path alone and creates nothing. On failure `path` is left untouched
// and `error` holds the reason.
bool ScreenshotRecorder::FolderInside(const std::string& dataFolder, const std::string& folder, std::string& path,
                                      std::string& error) {
    // Normalizing first folds inner steps: "a/../b" becomes "b", "a/.." becomes "." and
    // "a/../../b" becomes "../b", so the checks below see where the path really leads.
    const fs::path relative = fs::path(folder).lexically_normal();
    if (folder.empty() || relative.empty() || relative == ".") {
        error = "the screenshot folder is empty";
        return false;
    }
    // The root checks go beyond is_absolute: on Windows "C:shots" and "/shots" are not absolute,
    // yet joining them to the data folder would replace part or all of it.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        error = fmt::format("the screenshot folder '{}' is not inside the data folder", folder);
        return false;
    }
    // In a normalized relative path ".." can stand only at the front, so the first element is
    // enough to test.
    if (*relative.begin() == "..") {
        error = fmt::format("the screenshot folder '{}' reaches outside the data folder", folder);
        return false;
    }
    path = (fs::path(dataFolder) / relative).string();
    while (!path.empty() && path.back() == '/') path.pop_back();
    return true;
}

void ScreenshotRecorder::Start() {
    if (_recordingType == RecordingType::Sequence) {
        engine::Time::SetCaptureFramerate(_frameRate);
        // Remembered so that OnDestroy resets the capture rate only if this recorder set it.
        _setCaptureFramerate = true;
    }
    std::string error;
    if (FolderInside(engine::Platform::PersistentDataPath(), _folder, _path, error)) {
        std::error_code ec;
        fs::create_directories(_path, ec);
        if (ec) {
            engine::Log::Error("ScreenshotRecorder: cannot make the folder '{}': {}", _path, ec.message());
            // Clearing the path makes SaveScreenshot return at once, so the failure is logged once
            // and not for each shot.
            _path.clear();
        }
    } else {
        engine::Log::Error("ScreenshotRecorder: {}; no screenshots are saved", error);
        _path.clear();
    }
    _counter = _interval;
    engine::Log::Warning("Screenshot capturing is enabled.");
}

void ScreenshotRecorder::Update() {
    switch (_recordingType) {
        case RecordingType::Interval:
            // With an interval of 20, the first shot falls on the 21st update and the next on the
            // 41st. An interval of 0 saves on every update.
            if (_counter == 0) {
                SaveScreenshot();
                _counter = _interval;
            }
            break;
        case RecordingType::DeleteForScreenshot:
            if (engine::Input::GetKeyDown(engine::KeyCode::Delete)) SaveScreenshot();
            break;
        case RecordingType::Sequence:
            SaveScreenshot();
            break;
    }
    // Runs in the same update as a shot, so a counter just refilled to 20 leaves this line as 19.
    if (_counter > 0) --_counter;

    if (_pauseWithPButton && engine::Input::GetKeyDown(engine::KeyCode::P)) {
        _paused = !_paused;
        if (_paused) {
            // Kept so that the second press returns to the scale in force before the pause, 0.5
            // for instance, and not simply to 1.
            _originalTimeScale = engine::Time::timeScale();
            engine::Time::SetTimeScale(0);
        } else {
            engine::Time::SetTimeScale(_originalTimeScale);
        }
        engine::Log::Info("ÕâÀï£¿");
    }
}

void ScreenshotRecorder::OnDestroy() {
    // Capture time ends with the recorder: without it nothing saves the frames it slows to.
    if (_setCaptureFramerate) engine::Time::SetCaptureFramerate(0);
}

void ScreenshotRecorder::SaveScreenshot() {
    if (_path.empty()) return;
    engine::ScreenCapture::Request(ShotName(_path, engine::Time::frameCount()), _superSize);
}
