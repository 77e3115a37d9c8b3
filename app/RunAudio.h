#pragma once
// RunAudio: where a run of the program sends its sound, chosen once from the command line.
//
//   RunAudio::SetOutputFile("out.wav");   // --audio-out FILE.wav
//   if (!RunAudio::Start(RunAudio::Mode::Headless, error)) ...   // before the run's first frame
//   ... frames ...
//   RunAudio::Stop();                     // after the last frame: the WAV file is complete
//
// Headless runs (--headless, simulate, scripted runs): nothing is mixed unless an output file is
// given; then OpenAL's loopback device mixes each frame for the frame's length (800 samples per
// 1/60 s frame) and every sample goes to the file, so the file is the same on every run.
// Windowed runs: the sound device; with an output file the loopback mix goes to the file and to the
// speakers (through SDL), in step with the frames. A missing device logs once and plays silent.
// The file is 48 kHz 16-bit stereo WAV. Start fails (error set, nothing started) when the file
// cannot be written or OpenAL cannot mix for it.
#include <string>

class RunAudio {
public:
    enum class Mode { Headless, Windowed };
    static void SetOutputFile(std::string path);
    static const std::string& OutputFile();
    static bool Start(Mode mode, std::string& error);
    static void Stop();
};
