/*
 * Keeps interface pictures in CPU memory and tracks them for the renderer. Each texture enters a
 * live list when constructed and leaves it when destroyed, which is how ForEachUiTexture reaches
 * cached images and other textures alike. Find adds a name cache that owns the images it loads.
 * Changes to the size raise the version, which tells the renderer that its copy is old.
 */
#include "engine/ui/UiTexture.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/base/Log.h"
#include "engine/data/Resources.h"

// Functions kept private to this file, so another user of stb_image elsewhere cannot clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// Never destroyed: textures held by other statics (font atlases) unregister during exit.
std::vector<UiTexture*>& LiveTextures() {
  static auto* live = new std::vector<UiTexture*>();
  return *live;
}

// A name maps to its image, or to nullptr once it failed (so the error is logged once).
std::map<std::string, std::unique_ptr<UiTexture>, std::less<>>& ImageCache() {
  // std::less<> lets find take a string_view without building a std::string first.
  static std::map<std::string, std::unique_ptr<UiTexture>, std::less<>> cache;
  return cache;
}

}  // namespace

// Sizes below 1 become 1, so there is at least one texel, and the buffer starts zeroed. The
// object's address is registered, which is why the class cannot be copied.
UiTexture::UiTexture(UiTextureFormat format, int width, int height)
    : _format(format), _width(std::max(1, width)), _height(std::max(1, height)) {
  _pixels.assign(static_cast<size_t>(_width) * _height * bytesPerPixel(), 0);
  LiveTextures().push_back(this);
}

void (*UiTexture::releaseGpu)(UiTexture&) = nullptr;

UiTexture::~UiTexture() {
  // Handle 0 means nothing was uploaded, and without a renderer hook there is nobody to free it.
  if (gpuHandle != 0 && releaseGpu != nullptr) releaseGpu(*this);
  auto& live = LiveTextures();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Grows only, each side on its own: a 256 x 256 texture asked for 128 x 512 becomes 256 x 512.
// Pointers into the old pixel data are stale afterwards.
void UiTexture::Resize(int width, int height) {
  width = std::max(width, _width);
  height = std::max(height, _height);
  if (width == _width && height == _height) return;
  const int bpp = bytesPerPixel();
  // Rows are copied one by one because the row length changes: going from 4 to 8 one-byte texels
  // wide, row 1 moves from byte 4 to byte 8. The added area stays zero.
  std::vector<uint8_t> grown(static_cast<size_t>(width) * height * bpp, 0);
  for (int y = 0; y < _height; ++y)
    std::copy_n(_pixels.data() + static_cast<size_t>(y) * _width * bpp, static_cast<size_t>(_width) * bpp,
                grown.data() + static_cast<size_t>(y) * width * bpp);
  _pixels.swap(grown);
  _width = width;
  _height = height;
  ++_version;
}

UiTexture* UiTexture::Find(std::string_view name) {
  auto& cache = ImageCache();
  // A stored nullptr also counts as found, so a failed name does not touch the disk again.
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  std::unique_ptr<UiTexture> texture;
  std::string error;
  const std::optional<std::string> path = Resources::FilePath(std::string("textures/") + std::string(name), ".png", error);
  if (!path) {
    Log::Error("UIImage: invalid texture name '{}'", name);
  } else {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels only reports the file's own
    // count.
    stbi_uc* data = stbi_load(path->c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
      Log::Error("UIImage: cannot load texture '{}' ({}: {})", name, Resources::DisplayPath("textures/" + std::string(name), ".png"),
                 stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
    } else {
      texture = std::make_unique<UiTexture>(UiTextureFormat::Rgba8, w, h);
      // No MarkChanged is needed here: a new texture has version 1 against a gpuVersion of 0.
      std::copy_n(data, static_cast<size_t>(w) * h * 4, texture->pixels().data());
      stbi_image_free(data);
    }
  }
  // Taken before the move below, which leaves the unique_ptr empty.
  UiTexture* raw = texture.get();
  cache.emplace(std::string(name), std::move(texture));
  return raw;
}

// Pointers returned earlier by Find dangle after this. Failed names are forgotten too, so the next
// Find tries them again.
void UiTexture::UnloadAll() { ImageCache().clear(); }

// The callback must not create or destroy textures, since that changes the list being iterated.
void ForEachUiTexture(void (*fn)(UiTexture&)) {
  for (UiTexture* t : LiveTextures()) fn(*t);
}

}  // namespace engine
