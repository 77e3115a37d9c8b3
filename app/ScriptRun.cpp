#include "app/ScriptRun.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/DeveloperOverlay.h"
#include "app/LevelStart.h"
#include "app/RunAudio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/data/SceneDocument.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/ChannelService.h"
#include "engine/platform/DebugGui.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RunEvents.h"
#include "engine/platform/RunScript.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"
#include "game/audio/MusicManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/util/InputScript.h"
#include "game/util/InputScriptPlayer.h"

namespace {

using Command = engine::RunScriptCommand;
using GameState = GameplayManager::GameStateEnum;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kTouchFinger = 1;  // `touch` lines
constexpr int kClickFinger = 2;  // `click` lines, apart from a finger a script holds down
constexpr const char* kVirtualControllerName = "Virtual Controller";
// How long a `play` waits for its level run to begin: opening a level takes a few frames, and the
// script cannot do anything to open one while the play holds it.
constexpr double kPlayStartSeconds = 30.0;

int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6)); }

bool ParseSize(const std::string& text, int& width, int& height) {
  char tail = 0;
  return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) == 2 && width >= 16 && height >= 16 &&
         width <= 8192 && height <= 8192;
}

// The run of one script: the commands, the clocks and what holds the script clock.
class ScriptedRun {
 public:
  // windowed: a window on a display, whose events are pumped and whose picture is presented.
  ScriptedRun(const ScriptRunOptions& options, const engine::RunScript& script, std::vector<InputScript> plays,
              bool windowed)
      : _windowed(windowed), _options(options), _script(script), _plays(std::move(plays)) {}

  // Runs frames until the script ends or fails; returns the exit code.
  int Run(engine::HeadlessEngine& runtime) {
    const std::vector<Command>& commands = _script.commands;
    for (;;) {
      engine::RunEvents::SetClock(_frame, _frame * kFrameSeconds);
      while (_hold == Hold::None && _next < commands.size() && commands[_next].frame <= _scriptClock) {
        const Command& c = commands[_next++];
        if (c.kind == Command::Kind::Quit) return 0;
        if (const int code = Execute(c); code != 0) return code;
      }
      const bool lastFrame = _hold == Hold::None && _next >= commands.size();
      if (_hold == Hold::Play) FeedReplay();

      if (_windowed) engine::Window::PumpEvents();
      runtime.Step(1, static_cast<float>(kFrameSeconds));
      if (const int code = TakeShots(); code != 0) return code;
      if (_windowed) engine::Window::Present();
      const int ranFrame = _frame++;
      if (_hold == Hold::None) ++_scriptClock;

      if (lastFrame) return 0;
      if (engine::Application::isQuitting()) {
        const int line = _hold != Hold::None ? _holdLine : commands[_next].line;
        return Fail("the program quit at frame " + std::to_string(ranFrame) + " before line " + std::to_string(line) +
                    " of the script was done");
      }
      if (const int code = CheckHold(); code != 0) return code;
      if (_options.maxSeconds > 0 && _frame >= FramesFor(_options.maxSeconds)) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", _options.maxSeconds);
        return Fail(std::string("--max-seconds ") + text + " passed after " + std::to_string(_frame) + " frames" +
                    HoldText());
      }
    }
  }

  int FramesRun() const { return _frame; }

 private:
  enum class Hold { None, Wait, Play };

  int Fail(const std::string& message) {
    engine::Log::Error("script: " + message);
    return 1;
  }

  std::string HoldText() const {
    if (_hold == Hold::Wait) return " (line " + std::to_string(_holdLine) + " waiting for scene " + _waitScene + ")";
    if (_hold == Hold::Play && !_run)
      return " (line " + std::to_string(_holdLine) + " waiting for a level run to begin)";
    if (_hold == Hold::Play) return " (line " + std::to_string(_holdLine) + " playing a level run)";
    return {};
  }

  static std::string ActiveSceneName() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active ? active->name() : std::string();
  }

  int Execute(const Command& c) {
    const std::string where = "line " + std::to_string(c.line) + ": ";
    switch (c.kind) {
      case Command::Kind::Key:
        if (c.press != Command::Press::Up) _input.Press(c.key);
        if (c.press != Command::Press::Down) _input.Release(c.key);
        return 0;
      case Command::Kind::Pad:
        if (!_padConnected) {
          _input.ConnectController(kVirtualControllerName);
          _padConnected = true;
        }
        if (c.press != Command::Press::Up) _input.PressButton(c.button);
        if (c.press != Command::Press::Down) _input.ReleaseButton(c.button);
        return 0;
      case Command::Kind::Touch: {
        const float width = static_cast<float>(engine::Renderer::framebufferWidth());
        const float height = static_cast<float>(engine::Renderer::framebufferHeight());
        // Touches are pixels from the bottom-left corner; the script's y counts down.
        const engine::Vector2 at{c.x * width, (1.0f - c.y) * height};
        if (c.press != Command::Press::Up) _input.Touch(kTouchFinger, engine::TouchPhase::Began, at);
        if (c.press != Command::Press::Down) _input.Touch(kTouchFinger, engine::TouchPhase::Ended, at);
        return 0;
      }
      case Command::Kind::Click: return Click(c, where);
      case Command::Kind::WaitScene:
        if (ActiveSceneName() == c.name) return 0;
        _hold = Hold::Wait;
        _holdLine = c.line;
        _waitScene = c.name;
        _waitFrames = 0;
        _waitLimit = FramesFor(c.seconds);
        _waitSeconds = c.seconds;
        return 0;
      case Command::Kind::Play: {
        _hold = Hold::Play;
        _holdLine = c.line;
        _replay.emplace(_plays[_playIndex++]);
        _run = nullptr;
        _runFrame = 0;
        _waitFrames = 0;
        _playPath = c.path;
        // "The next level run": one that has already begun is left to finish on its own.
        GameplayManager* current = engine::Object::FindObjectOfType<GameplayManager>();
        _skipRunId = current && current->GameState() != GameState::Undefined ? current->GetInstanceID() : 0;
        return 0;
      }
      case Command::Kind::Shot: _shots.push_back(c); return 0;
      case Command::Kind::Quit: return 0;
    }
    return 0;
  }

  // A pointer click at the centre of the index-th active, enabled button of that object name,
  // down and up through the touch device, so the pointer's own hit testing decides what it hits.
  int Click(const Command& c, const std::string& where) {
    std::vector<engine::Button*> buttons;
    engine::Object::FindObjectsOfType(buttons);
    int seen = 0;
    for (engine::Button* button : buttons) {
      const engine::GameObject& object = button->gameObject();
      if (!button->enabled() || !object.activeInHierarchy() || object.name != c.name) continue;
      if (seen++ != c.index) continue;
      const float width = static_cast<float>(engine::Renderer::framebufferWidth());
      const float height = static_cast<float>(engine::Renderer::framebufferHeight());
      engine::Rect rect;
      if (!engine::RectTransform::ScreenRect(object, width, height, rect))
        return Fail(where + "click " + c.name + ": the button is not placed on a canvas");
      const engine::Vector2 at{rect.x + rect.width * 0.5f, height - (rect.y + rect.height * 0.5f)};
      if (at.x < 0 || at.x > width || at.y < 0 || at.y > height)
        engine::Log::Warning("script: {}click {}: the button's centre ({:.0f}, {:.0f}) is off the {:.0f}x{:.0f} screen",
                             where, c.name, at.x, height - at.y, width, height);
      _input.Touch(kClickFinger, engine::TouchPhase::Began, at);
      _input.Touch(kClickFinger, engine::TouchPhase::Ended, at);
      return 0;
    }
    std::string found = seen == 0 ? "none" : std::to_string(seen);
    return Fail(where + "click " + c.name + (c.index > 0 ? " " + std::to_string(c.index) : "") +
                ": no such active button in scene " + ActiveSceneName() + " (active buttons of that name: " + found +
                ")");
  }

  // Before a frame while a `play` holds the script: find the run it replays, then feed the
  // actions of the run's next frame.
  void FeedReplay() {
    if (!_run) {
      GameplayManager* run = engine::Object::FindObjectOfType<GameplayManager>();
      if (!run || run->GetInstanceID() == _skipRunId) return;
      _run = run;
      _runFrame = 0;
      // Normally found before its first frame (still Undefined): the replay then starts exactly
      // where `dichroma simulate` starts it.
      if (run->GameState() != GameState::Undefined)
        engine::Log::Warning("script: line {}: the level run had begun before its replay could; its inputs come late",
                             _holdLine);
    }
    _replay->FeedFrame(_runFrame, _input);
  }

  // After a frame: is what holds the script done, or has it failed?
  int CheckHold() {
    if (_hold == Hold::Wait) {
      if (ActiveSceneName() == _waitScene) {
        _hold = Hold::None;
      } else if (++_waitFrames >= _waitLimit) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(_waitSeconds));
        return Fail("line " + std::to_string(_holdLine) + ": wait scene " + _waitScene + ": still in scene " +
                    ActiveSceneName() + " after " + seconds + " s");
      }
    } else if (_hold == Hold::Play && !_run) {
      if (++_waitFrames >= FramesFor(kPlayStartSeconds))
        return Fail("line " + std::to_string(_holdLine) + ": play " + _playPath + ": no level run began within " +
                    std::to_string(static_cast<int>(kPlayStartSeconds)) + " s (scene " + ActiveSceneName() + ")");
    } else if (_hold == Hold::Play) {
      ++_runFrame;
      GameplayManager* run = _run.Get();
      const bool ended = !run || run->GameState() == GameState::Finished || run->GameState() == GameState::Dead ||
                         run->GameState() == GameState::OutTransition;
      if (ended) {
        _hold = Hold::None;
        _run = nullptr;
        _replay.reset();
      }
    }
    return 0;
  }

  // Pictures asked for before this frame, of the frame just drawn.
  int TakeShots() {
    for (const Command& shot : _shots) {
      std::vector<uint8_t> rgba;
      std::string error;
      if (!engine::Renderer::ReadPixels(rgba) ||
          !engine::Renderer::WritePng(shot.path, engine::Renderer::framebufferWidth(),
                                      engine::Renderer::framebufferHeight(), rgba, error)) {
        _shots.clear();
        return Fail("line " + std::to_string(shot.line) + ": shot " + shot.path + ": " +
                    (error.empty() ? "cannot read the picture back" : error));
      }
      engine::EmitRunEvent("shot", {{"file", shot.path},
                                    {"width", engine::Renderer::framebufferWidth()},
                                    {"height", engine::Renderer::framebufferHeight()}});
    }
    _shots.clear();
    return 0;
  }

 private:
  const bool _windowed;
  const ScriptRunOptions& _options;
  const engine::RunScript& _script;
  std::vector<InputScript> _plays;
  engine::ScriptedInput _input;
  bool _padConnected = false;
  size_t _next = 0;
  int _frame = 0;        // program frames run so far: the 0-based number of the next one
  int _scriptClock = 0;  // stands still while a wait or a play holds the script
  Hold _hold = Hold::None;
  int _holdLine = 0;
  std::string _waitScene;
  int _waitFrames = 0, _waitLimit = 0;
  float _waitSeconds = 0;
  size_t _playIndex = 0;
  std::string _playPath;
  std::optional<InputScriptPlayer> _replay;
  engine::Ref<GameplayManager> _run;
  int _skipRunId = 0;
  int _runFrame = 0;
  std::vector<Command> _shots;
};

int Finish(int code) {
  engine::EmitRunEvent("end", {{"code", code}});
  engine::RunEvents::Disable();
  engine::RunEvents::ClearClock();
  return code;
}

// Before the window goes: the widgets' drawing needs its GL context.
void CloseDebugGui() {
  DeveloperOverlay::Remove();
  engine::DebugGui::Close();
}

}  // namespace

int RunScripted(const ScriptRunOptions& options) {
  engine::RunScript script;
  std::string error;
  if (!engine::RunScript::LoadFile(options.script, script, error)) {
    std::fprintf(stderr, "dichroma: --script %s\n", error.c_str());
    return 2;
  }
  const bool offscreen = !options.offscreen.empty();
  int width = 0, height = 0;
  if (offscreen && !ParseSize(options.offscreen, width, height)) {
    std::fprintf(stderr, "dichroma: --offscreen must be WIDTHxHEIGHT between 16 and 8192, got \"%s\"\n",
                 options.offscreen.c_str());
    return 2;
  }
  // Every level script a `play` names is read now, so a bad one stops the run before it starts.
  std::vector<InputScript> plays;
  for (const engine::RunScriptCommand& c : script.commands) {
    const std::string where = options.script + ": line " + std::to_string(c.line) + ": ";
    if (c.kind == engine::RunScriptCommand::Kind::Shot && !offscreen) {
      std::fprintf(stderr, "dichroma: --script %sshot needs --offscreen WxH\n", where.c_str());
      return 2;
    }
    if (c.kind != engine::RunScriptCommand::Kind::Play) continue;
    InputScript replay;
    if (!InputScript::LoadFile(c.path, replay, error)) {
      std::fprintf(stderr, "dichroma: --script %splay %s\n", where.c_str(), error.c_str());
      return 2;
    }
    plays.push_back(std::move(replay));
  }

  if (options.events) {
    engine::RunEvents::Enable();
    engine::RunEvents::SetClock(0, 0);
  }
  // Rewarded videos are granted at once, as in every run without a person watching.
  engine::ChannelService::SetHeadless(true);
  engine::SceneDocument::Install();
  engine::HeadlessEngine runtime;
  if (!options.headless) {
    engine::WindowConfig config;
    config.offscreen = offscreen;
    if (offscreen) {
      config.width = width;
      config.height = height;
      config.vsync = false;
    }
    if (!engine::Window::Open(config, error)) {
      std::fprintf(stderr, "dichroma: %s\n%s", error.c_str(),
                   offscreen ? "" : "(use --headless or --offscreen WxH to run without a display)\n");
      return Finish(1);
    }
    // The F3 frame statistics and the developer tools' widgets, drawn into shots too.
    if (engine::DebugGui::Open()) DeveloperOverlay::Install();
  }
  // Sound: in step with the frames headless and offscreen (so --audio-out is exact), through the
  // sound card in a window. The run's one-shots and music changes become event lines.
  if (!RunAudio::Start(options.headless || offscreen ? RunAudio::Mode::Headless : RunAudio::Mode::Windowed, error)) {
    std::fprintf(stderr, "dichroma: %s\n", error.c_str());
    CloseDebugGui();
    engine::Window::Close();
    return Finish(2);
  }
  engine::EventToken soundEvents{}, musicEvents{};
  if (options.events) {
    soundEvents = engine::AudioDevice::OneShotDidStartEvent.Add([](std::string_view clip, float volumeScale) {
      engine::EmitRunEvent("sound", {{"clip", clip}, {"volumeScale", volumeScale}});
    });
    musicEvents = MusicManager::MusicTrackDidChangeEvent.Add([](std::string_view track) {
      engine::EmitRunEvent("music", {{"track", track}});
    });
  }
  int code = 0;
  int framesRun = 0;
  {
    ScriptedRun run(options, script, std::move(plays), !options.headless && !offscreen);
    code = StartFirstScene(options.scene, options.level, "dichroma");
    // A scene name no source knows is most likely a typo: say so now rather than after the wait.
    for (const engine::RunScriptCommand& c : script.commands)
      if (code == 0 && c.kind == engine::RunScriptCommand::Kind::WaitScene && !engine::SceneManager::HasScene(c.name))
        engine::Log::Warning("script: line {}: wait scene {}: no scene of that name is known", c.line, c.name);
    if (code == 0) code = run.Run(runtime);
    framesRun = run.FramesRun();
    // The program quits as a player's would: the game saves its progress on the way out.
    if (!engine::Application::isQuitting()) engine::Application::Quit();
    engine::KeyValueStore::CloseMain();
  }
  if (options.events) {
    engine::AudioDevice::OneShotDidStartEvent.Remove(soundEvents);
    MusicManager::MusicTrackDidChangeEvent.Remove(musicEvents);
  }
  RunAudio::Stop();
  CloseDebugGui();
  engine::Window::Close();
  if (!options.events)
    std::printf("script: %s after %d frames (%.3f s)\n", code == 0 ? "ended" : "failed", framesRun,
                framesRun * kFrameSeconds);
  return Finish(code);
}
