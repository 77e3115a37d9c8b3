// dichroma screenshot [--scene NAME | --level NAME] --frames N --out FILE.png [--size WxH] [--stats]
//                     [--no-static-batching] [--pause-at FRAME]
// Draws a scene offscreen (SDL's offscreen driver with Mesa's software GL: no display needed) for
// N frames of 1/60 s and writes the last frame as a PNG. --level plays that level through the
// game's scene flow, as `dichroma --level` does; --stats prints the medians of the frame
// statistics over the N frames (engine/render/FrameStats.h). --pause-at presses the HUD's pause
// button before that frame, so the picture shows the pause menu (give frames enough for it to
// come in, about 40). --text-rects FILE.json also writes where every text of the picture is drawn
// (see WriteTextRects), for checks that its glyphs really reached the screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <chrono>

#include "app/AllocationCounter.h"
#include "app/Commands.h"
#include "app/LevelStart.h"
#include "engine/base/GameObject.h"
#include "engine/base/Object.h"
#include "engine/data/FieldCodec.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatcher.h"
#include "game/gameplay/CoreManagers.h"
#include "game/hud/HUDManager.h"
#include "game/menus/GameScenesManager.h"

namespace {

struct ScreenshotOptions {
  std::string scene;  // empty: "Showcase", unless a level is asked for
  std::string level;
  bool stats = false;
  bool noStaticBatching = false;
  int frames = 30;
  int pauseAt = -1;  // frame before which the HUD's pause button is pressed; -1: never
  std::string out;
  std::string size = "1280x720";
  std::string textRects;  // JSON file of the drawn texts' rectangles; empty: none
};

ScreenshotOptions g_options;

// The path of an object from its root ("Screen/Panel/Title").
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name;
  for (const engine::Transform* parent = object.transform().parent(); parent; parent = parent->parent())
    path = parent->gameObject().name + "/" + path;
  return path;
}

// The rectangle of `object` as drawn, in pixels from the top left: its layout rectangle scaled
// about the pivot of every element on the way up that the Transform's scale shrinks or grows (as
// the draw list does; a zoomed card's texts are smaller and nearer its centre).
bool DrawnRect(const engine::GameObject& object, float width, float height, engine::Rect& rect) {
  if (!engine::RectTransform::ScreenRect(object, width, height, rect)) return false;
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    const engine::Vector3 scale = t->localScale();
    if (scale.x == 1.0f && scale.y == 1.0f) continue;
    const auto* element = t->gameObject().GetComponent<engine::RectTransform>();
    engine::Rect around;
    if (!element || !engine::RectTransform::ScreenRect(t->gameObject(), width, height, around)) continue;
    const float px = around.x + element->pivot.x * around.width;
    const float py = around.y + (1.0f - element->pivot.y) * around.height;  // pixels run down
    const float x0 = px + (rect.x - px) * scale.x, x1 = px + (rect.x + rect.width - px) * scale.x;
    const float y0 = py + (rect.y - py) * scale.y, y1 = py + (rect.y + rect.height - py) * scale.y;
    rect.x = std::min(x0, x1);
    rect.y = std::min(y0, y1);
    rect.width = std::fabs(x1 - x0);
    rect.height = std::fabs(y1 - y0);
  }
  return true;
}

// Every text drawn in full in the picture: active, enabled, not empty, opaque (its colour's alpha
// times every CanvasGroup above at least 0.9) and on the screen. One JSON array of
// {"object", "text", "x", "y", "width", "height" (pixels from the top left), "color" [r, g, b]}.
bool WriteTextRects(const std::string& path, int width, int height) {
  std::vector<engine::UIText*> texts;
  engine::Object::FindObjectsOfType(texts);
  engine::Json list = engine::Json::array();
  for (engine::UIText* text : texts) {
    const engine::GameObject& object = text->gameObject();
    if (!text->enabled() || !object.activeInHierarchy() || text->text.empty()) continue;
    float alpha = text->color.a;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
      if (const auto* group = t->gameObject().GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
    engine::Rect rect;
    if (alpha < 0.9f || !DrawnRect(object, static_cast<float>(width), static_cast<float>(height), rect)) continue;
    // Drawn in full: a text cut by the picture's edge may have no glyph inside it.
    if (rect.x < -0.5f || rect.y < -0.5f || rect.x + rect.width > width + 0.5f || rect.y + rect.height > height + 0.5f)
      continue;
    list.push_back({{"object", PathOf(object)}, {"text", text->text}, {"x", rect.x}, {"y", rect.y},
                    {"width", rect.width}, {"height", rect.height},
                    {"color", {text->color.r, text->color.g, text->color.b}}});
  }
  std::ofstream out(path);
  out << list.dump(1) << "\n";
  return static_cast<bool>(out);
}

int RunScreenshot() {
  int width = 0, height = 0;
  char tail = 0;
  if (std::sscanf(g_options.size.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width < 16 ||
      height < 16 || width > 8192 || height > 8192) {
    std::fprintf(stderr, "screenshot: --size must be WIDTHxHEIGHT between 16 and 8192, got \"%s\"\n",
                 g_options.size.c_str());
    return 2;
  }
  engine::HeadlessEngine runtime;
  engine::WindowConfig config;
  config.offscreen = true;
  config.width = width;
  config.height = height;
  config.vsync = false;
  std::string error;
  if (!engine::Window::Open(config, error)) {
    std::fprintf(stderr, "screenshot: %s\n", error.c_str());
    return 1;
  }
  if (!g_options.scene.empty() && !g_options.level.empty()) {
    std::fprintf(stderr, "screenshot: give --scene or --level, not both\n");
    engine::Window::Close();
    return 2;
  }
  const std::string scene = g_options.scene.empty() && g_options.level.empty() ? "Showcase" : g_options.scene;
  engine::StaticBatcher::Instance().SetEnabled(!g_options.noStaticBatching);
  if (const int code = StartFirstScene(scene, g_options.level, "screenshot"); code != 0) {
    engine::Window::Close();
    return code;
  }
  // The pause button as the player presses it (the HUD ignores it while it is hidden).
  const auto pressPauseAt = [](int frame) {
    if (frame != g_options.pauseAt) return;
    CoreManagers* core = CoreManagers::Instance();
    if (auto* hud = core ? dynamic_cast<HUDManager*>(core->HUDManager()) : nullptr) hud->PauseButtonWasPressed();
  };
  if (!g_options.stats) {
    for (int i = 0; i < g_options.frames; ++i) {
      pressPauseAt(i);
      runtime.Step();
    }
  } else {
    engine::FrameStats stats;
    stats.Reserve(g_options.frames);
    AllocationCounter::SetEnabled(true);
    for (int i = 0; i < g_options.frames; ++i) {
      pressPauseAt(i);
      const long allocationsBefore = AllocationCounter::Count();
      const auto start = std::chrono::steady_clock::now();
      runtime.Step();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      const engine::Renderer& renderer = engine::Renderer::Instance();
      stats.Record(renderer.drawCallsLastFrame(), renderer.trianglesLastFrame(), ms,
                   AllocationCounter::Count() - allocationsBefore);
    }
    AllocationCounter::SetEnabled(false);
    std::printf("%s\n", stats.Summary().c_str());
  }
  std::vector<uint8_t> rgba;
  int code = 0;
  if (const std::string& failed = GameScenesManager::FailedSceneName(); !failed.empty()) {
    // A level whose map is missing or broken: no picture of whatever screen came instead.
    std::fprintf(stderr, "screenshot: the scene \"%s\" could not be opened (its error is logged above); no picture written\n",
                 failed.c_str());
    code = 3;
  } else if (!engine::Renderer::ReadPixels(rgba) ||
      !engine::Renderer::WritePng(g_options.out, engine::Renderer::framebufferWidth(),
                                  engine::Renderer::framebufferHeight(), rgba, error)) {
    std::fprintf(stderr, "screenshot: %s\n", error.empty() ? "cannot read the picture back" : error.c_str());
    code = 1;
  } else if (!g_options.textRects.empty() &&
             !WriteTextRects(g_options.textRects, engine::Renderer::framebufferWidth(), engine::Renderer::framebufferHeight())) {
    std::fprintf(stderr, "screenshot: cannot write %s\n", g_options.textRects.c_str());
    code = 1;
  } else {
    std::printf("screenshot: %s (%dx%d, %s \"%s\", %d frames)\n", g_options.out.c_str(),
                engine::Renderer::framebufferWidth(), engine::Renderer::framebufferHeight(),
                g_options.level.empty() ? "scene" : "level", g_options.level.empty() ? scene.c_str() : g_options.level.c_str(),
                g_options.frames);
  }
  engine::Window::Close();
  return code;
}

void Setup(CLI::App& app, CommandContext& ctx) {
  CLI::App* cmd = app.add_subcommand("screenshot", "Draw a scene offscreen and write a PNG");
  cmd->add_option("--scene", g_options.scene, "Scene to draw (default: Showcase)");
  cmd->add_option("--level", g_options.level, "Level to play through the game's scene flow (its scene name, or a .tmj map played as the first level)")
      ->type_name("NAME");
  cmd->add_flag("--stats", g_options.stats, "Print draw calls, triangles, frame CPU time and allocations (medians)");
  cmd->add_flag("--no-static-batching", g_options.noStaticBatching,
                "Draw every renderer on its own (to compare draw calls with batching)");
  cmd->add_option("--frames", g_options.frames, "Frames to run first (1/60 s each)")
      ->check(CLI::Range(1, 100000))
      ->capture_default_str();
  cmd->add_option("--pause-at", g_options.pauseAt, "Press the HUD's pause button before this frame")
      ->type_name("FRAME")
      ->check(CLI::Range(0, 100000));
  cmd->add_option("--out", g_options.out, "PNG file to write")->required();
  cmd->add_option("--text-rects", g_options.textRects, "Also write the drawn texts' rectangles to this JSON file")
      ->type_name("FILE.json");
  cmd->add_option("--size", g_options.size, "Picture size, WIDTHxHEIGHT")->capture_default_str();
  cmd->callback([&ctx] {
    ctx.commandRan = true;
    ctx.exitCode = RunScreenshot();
  });
}

CommandRegistrar g_registrar{"screenshot", &Setup};

}  // namespace
