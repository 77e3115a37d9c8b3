#pragma once
// UiTexture: a picture the interface draws from, kept on the CPU until the UI pass uploads it.
// Two kinds: images from content/textures/NAME.png (RGBA8, loaded with stb_image) and the glyph
// atlases of fonts (one 8-bit coverage channel, grown and refreshed as glyphs are added).
//
//   UiTexture* icon = UiTexture::Find("ClockIcon");   // cached; nullptr (logged once) when missing
//   icon->width(), icon->height(), icon->pixels()
//
// Texture coordinates in the interface's vertices are in texels of the texture, so an atlas can
// grow during a frame without moving the glyphs already placed in it. `version` changes whenever
// the pixels change; the renderer re-uploads when its copy is older. `gpuHandle` belongs to the
// renderer (0: not uploaded; reset when the GL context goes away).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class UiTextureFormat : uint8_t { Rgba8, Alpha8 };

class UiTexture {
 public:
  UiTexture(UiTextureFormat format, int width, int height);
  ~UiTexture();
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  // An image of content/textures by name (no extension). The name follows the resource rules
  // (relative, no ".." segment); a bad name or a missing or broken file logs one error per name.
  static UiTexture* Find(std::string_view name);
  static void UnloadAll();  // every cached image (fonts keep their atlases)

  UiTextureFormat format() const { return _format; }
  int width() const { return _width; }
  int height() const { return _height; }
  int bytesPerPixel() const { return _format == UiTextureFormat::Rgba8 ? 4 : 1; }
  const std::vector<uint8_t>& pixels() const { return _pixels; }
  std::vector<uint8_t>& pixels() { return _pixels; }
  uint32_t version() const { return _version; }
  void MarkChanged() { ++_version; }
  // Makes the texture taller or wider, keeping the existing texels at the same place.
  void Resize(int width, int height);

  // Set by the renderer: frees the GPU copy of a texture being destroyed.
  static void (*releaseGpu)(UiTexture&);
  uint32_t gpuHandle = 0;
  uint32_t gpuVersion = 0;
  int gpuWidth = 0, gpuHeight = 0;

 private:
  UiTextureFormat _format;
  int _width, _height;
  std::vector<uint8_t> _pixels;
  uint32_t _version = 1;
};

// Every live texture, so the renderer can forget GPU handles when its context goes away.
void ForEachUiTexture(void (*fn)(UiTexture&));

}  // namespace engine
