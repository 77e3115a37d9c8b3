#pragma once
// ScreenshotRecorder: saves screenshots for trailers and store pages, into `_folder` inside the
// data folder (never outside it: an absolute folder or one that climbs out with ".." is refused
// with an error, and the recorder then saves nothing).
//
//   Sequence             every frame, with game time advancing 1 / _frameRate s per frame
//   DeleteForScreenshot  one shot each time the Delete key is pressed
//   Interval             one shot every _interval frames
// File names are "{folder}/{frame:D04} shot.png" (frame 7: "ScreenshotFolder/0007 shot.png"),
// `_superSize` times the screen's size. With `_pauseWithPButton`, P stops and restarts game time.
#include <cstdint>
#include <string>

#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class ScreenshotRecorder : public engine::Behaviour {
public:
    enum class RecordingType : int32_t { Sequence = 0, DeleteForScreenshot = 1, Interval = 2 };

    static void Describe(engine::TypeInfo<ScreenshotRecorder>& t);

    // "{folder}/{frame:D04} shot.png".
    static std::string ShotName(const std::string& folder, int frame);
    // The folder `folder` names inside `dataFolder`, or false and `error` when it is empty,
    // absolute or reaches outside the data folder.
    static bool FolderInside(const std::string& dataFolder, const std::string& folder, std::string& path,
                             std::string& error);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::string _folder = "ScreenshotFolder";
    int32_t _frameRate = 60;
    int32_t _interval = 20;  // frames
    RecordingType _recordingType = RecordingType::DeleteForScreenshot;
    int32_t _superSize = 1;
    bool _pauseWithPButton = true;

    int32_t _counter = 0;
    float _originalTimeScale = 1;
    bool _paused = false;

private:
    void SaveScreenshot();
    std::string _path;  // the folder inside the data folder; empty when refused
    bool _setCaptureFramerate = false;
};
