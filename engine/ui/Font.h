#pragma once
// Font: a typeface read through FreeType, with one glyph atlas that the UI pass draws text from.
//
//   Font* font = Font::Find("DejaVuSans");   // cached; nullptr when no such font file exists
//
// Fonts are found by file name (no extension, ".ttf" or ".otf") in this order: the content
// folder's fonts/, then the system's font folders (/usr/share/fonts/truetype/dejavu, .../noto,
// /usr/share/fonts/opentype/noto, /usr/share/fonts/truetype, /usr/local/share/fonts). A missing
// font logs one error per name; texts asking for it are skipped, never a crash. Bold text uses
// the file "NAME-Bold" when there is one, otherwise the outlines are emboldened.
//
// Glyphs are rasterised on first use at a bucket pixel size (the smallest of 8, 10, 12 ... 256
// at least as large as the size on screen) and scaled to the exact size when laid out, so a size
// animation does not fill the atlas. Once the glyphs of a text are in the atlas, laying it out
// again allocates nothing. Kerning comes from the font's kerning table when it has one.
//
// The atlas is an 8-bit coverage texture (UiTexture, Alpha8), 1024 texels wide, growing in height
// up to kMaxAtlasHeight; a glyph that finds no room is logged once and left out.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/UiTexture.h"

namespace engine {

// One glyph placed relative to the pen on the baseline, in the caller's units (y up), and its
// texels in the atlas (v grows downward: v0 is the top row of the glyph).
struct LayoutGlyph {
  float advance = 0.0f;
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
  bool visible = false;  // false for blanks (space) and glyphs left out of the atlas
};

// Vertical metrics of a line at a size, in the same units as the size.
struct LineMetrics {
  float ascent = 0.0f;      // baseline to the top of the tallest glyphs
  float descent = 0.0f;     // baseline to the bottom, positive
  float lineHeight = 0.0f;  // baseline to baseline
};

// What text layout needs from a typeface. `size` is the em size in layout units and
// `pixelsPerUnit` how many screen pixels one unit covers (it picks the raster size).
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual bool GetGlyph(uint32_t codepoint, float size, float pixelsPerUnit, bool bold, LayoutGlyph& out) = 0;
  virtual float Kerning(uint32_t left, uint32_t right, float size, bool bold) = 0;
  virtual LineMetrics Metrics(float size) = 0;
  virtual UiTexture* atlas() = 0;
};

class Font : public GlyphSource {
 public:
  static constexpr int kAtlasWidth = 1024;
  static constexpr int kMaxAtlasHeight = 4096;

  static Font* Find(std::string_view name);
  // The raster size used for a size on screen of `pixels`.
  static int BucketSize(float pixels);

  ~Font() override;
  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }
  bool hasKerning() const;

  bool GetGlyph(uint32_t codepoint, float size, float pixelsPerUnit, bool bold, LayoutGlyph& out) override;
  float Kerning(uint32_t left, uint32_t right, float size, bool bold) override;
  LineMetrics Metrics(float size) override;
  UiTexture* atlas() override { return &_atlas; }

  int glyphCount() const { return static_cast<int>(_glyphs.size()); }

 private:
  struct Face;
  struct Entry {
    float advance = 0;  // pixels at the bucket size
    int left = 0, top = 0, width = 0, height = 0;
    int atlasX = 0, atlasY = 0;
    bool drawable = false;
  };
  Font(std::string name, std::string path);
  bool Open();
  const Entry* Rasterise(uint32_t codepoint, int bucket, bool bold);
  bool Place(int width, int height, int& x, int& y);

  std::string _name, _path;
  std::unique_ptr<Face> _regular, _bold;
  std::unordered_map<uint64_t, Entry> _glyphs;
  UiTexture _atlas;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  bool _atlasFullLogged = false;
};

}  // namespace engine
