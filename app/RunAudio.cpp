/*
 * Routes sound by two choices, the run mode and whether an output path is set. The path must be
 * set before Start, which reads it once.
 */
#include "app/RunAudio.h"

#include "engine/audio/AudioDevice.h"

namespace {
std::string& OutputPath() {
    static std::string path;
    return path;
}
}  // namespace

void RunAudio::SetOutputFile(std::string path) { OutputPath() = std::move(path); }

const std::string& RunAudio::OutputFile() { return OutputPath(); }

bool RunAudio::Start(Mode mode, std::string& error) {
    const std::string& path = OutputPath();
    if (path.empty()) {
        if (mode == Mode::Windowed) engine::AudioDevice::OpenDevice();  // silent when there is none
        return true;
    }
    if (!engine::AudioDevice::OpenLoopback(&error)) {
        error = "--audio-out: " + error;
        return false;
    }
    if (!engine::AudioDevice::StartCapture(path, error)) {
        // The loopback is already open here; closing it lets a failed Start leave nothing running.
        engine::AudioDevice::Close();
        error = "--audio-out: " + error;
        return false;
    }
    if (mode == Mode::Windowed) engine::AudioDevice::StartMonitor();  // heard as well as recorded
    return true;
}

// Also reached after headless runs that opened nothing, so Close has to accept that.
void RunAudio::Stop() { engine::AudioDevice::Close(); }
