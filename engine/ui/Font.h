#pragma once
// Font: a typeface read through FreeType and shaped with HarfBuzz, with one glyph atlas that the
// UI pass draws its glyphs from. FontChain: the fonts a text falls back to, per script.
//
//   Font* font = Font::Find("DejaVuSans");        // cached; nullptr when no such font file exists
//   FontChain* chain = FontChain::For("DejaVuSans");   // that font, then the configured fallbacks
//
// Finding fonts
//   By file name (no extension; ".ttf", ".otf" or ".ttc", a collection, whose first face is used)
//   in the content folder's fonts/, then in the folders of the font list (content/fonts/fonts.json,
//   "folders"), or the built-in Debian folders when the list is missing. A missing font logs one
//   error per name; texts asking for it are skipped, never a crash. Bold text uses "NAME-Bold"
//   (or, for "NAME-Regular", "NAME-Bold") when there is one, otherwise the outlines are emboldened.
//
// Shaping
//   Shape() runs HarfBuzz over a run of one font, script and direction: ligatures, kerning, mark
//   placement and joining forms come from the font's own tables. Results are in em units (1 = the
//   em size), so one shaping serves every size a text is drawn at.
//
// Glyphs
//   Rasterised by glyph id on first use at a bucket pixel size (the smallest of 8, 10, 12 ... 256
//   at least as large as the size on screen) and scaled to the exact size when laid out, so a size
//   animation does not fill the atlas. Once a text's glyphs are in the atlas, drawing it again
//   allocates nothing. The atlas is an 8-bit coverage texture (UiTexture, Alpha8), 1024 texels
//   wide, growing in height up to kMaxAtlasHeight; a glyph that finds no room is logged once and
//   left out.
//
// Fallback (FontChain)
//   content/fonts/fonts.json lists the fallback fonts in order, each with the scripts it is meant
//   for (ISO 15924 codes: "Arab", "Hani", "Hira", "Kana" ...) and the Debian package that ships
//   it. A character is drawn with the first font of: the text's own font when it is not one of
//   the general, script-less entries of the list (a font chosen for a language is never
//   overruled), the fonts listed for the character's script, the text's own font, then every
//   listed font in order. A listed font that is
//   missing is logged once, naming its package, and skipped. A character that no font has is
//   drawn as U+FFFD (or the font's missing-glyph box) and logged once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// One glyph out of shaping, in em units (multiply by the em size), y up.
struct ShapedGlyph {
  uint32_t glyph = 0;  // glyph id in the font that shaped it
  int cluster = 0;     // index, in the shaped text, of the first character this glyph draws
  float advance = 0, offsetX = 0, offsetY = 0;
};

// Script codes are ISO 15924 tags packed big-endian ('A','r','a','b'), as HarfBuzz uses them.
constexpr uint32_t ScriptTag(const char (&s)[5]) {
  return (static_cast<uint32_t>(s[0]) << 24) | (static_cast<uint32_t>(s[1]) << 16) |
         (static_cast<uint32_t>(s[2]) << 8) | static_cast<uint32_t>(s[3]);
}
constexpr uint32_t kScriptCommon = ScriptTag("Zyyy");     // digits, spaces, punctuation
constexpr uint32_t kScriptInherited = ScriptTag("Zinh");  // combining marks
constexpr uint32_t kScriptUnknown = ScriptTag("Zzzz");
// The script of a character (Common or Inherited for those that take their neighbours').
uint32_t ScriptOf(uint32_t codepoint);

// What text layout needs from a typeface. `size` is the em size in layout units and
// `pixelsPerUnit` how many screen pixels one unit covers (it picks the raster size).
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual bool HasCodepoint(uint32_t codepoint) = 0;
  // Shapes characters [start, end) of `text` (the whole paragraph, for context across runs) in one
  // direction and script; appends the glyphs in visual order, left to right.
  virtual void Shape(const uint32_t* text, int length, int start, int end, bool rightToLeft, uint32_t script,
                     bool bold, std::vector<ShapedGlyph>& out) = 0;
  // The glyph id that shaping gives a lone `codepoint` (0 when the font lacks it).
  virtual uint32_t GlyphIndex(uint32_t codepoint) = 0;
  // The quad of a glyph by id at a size. False when the id is out of range.
  virtual bool GetGlyph(uint32_t glyph, float size, float pixelsPerUnit, bool bold, LayoutGlyph& out) = 0;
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
  // Where font files are looked for after content/fonts, in order (from content/fonts/fonts.json).
  static const std::vector<std::string>& SearchFolders();
  // The file a font name resolves to, or empty when there is none.
  static std::string FindFile(std::string_view name);
  // The language texts are shaped for, as a BCP 47 tag ("ja", "zh-Hans", "ar"; empty: the
  // process locale's). It picks a font's language forms: Noto Sans CJK draws Chinese text with
  // Chinese glyph forms only when told the language is Chinese. Texts already shown are shaped
  // again when next drawn.
  static void SetLanguage(std::string_view bcp47);
  // Changes whenever the shaping language does (layouts compare it to know they are stale).
  static uint32_t LanguageGeneration();

  ~Font() override;
  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }
  bool hasKerning() const;

  bool HasCodepoint(uint32_t codepoint) override;
  void Shape(const uint32_t* text, int length, int start, int end, bool rightToLeft, uint32_t script, bool bold,
             std::vector<ShapedGlyph>& out) override;
  uint32_t GlyphIndex(uint32_t codepoint) override;
  bool GetGlyph(uint32_t glyph, float size, float pixelsPerUnit, bool bold, LayoutGlyph& out) override;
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
  const Entry* Rasterise(uint32_t glyph, int bucket, bool bold);
  bool Place(int width, int height, int& x, int& y);

  std::string _name, _path;
  std::unique_ptr<Face> _regular, _bold;
  std::unordered_map<uint64_t, Entry> _glyphs;
  UiTexture _atlas;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  bool _atlasFullLogged = false;
};

// The fonts one text draws with: its own font first, then fallbacks, with the scripts each
// fallback is preferred for. At most kMaxFonts fonts.
class FontChain {
 public:
  static constexpr int kMaxFonts = 12;
  static constexpr int kMaxScripts = 8;
  struct Entry {
    GlyphSource* font = nullptr;
    uint32_t scripts[kMaxScripts] = {};
    int scriptCount = 0;
    bool Serves(uint32_t script) const;
  };

  // The chain of the font named `primary` (cached per name): nullptr when that font is missing.
  static FontChain* For(std::string_view primary);
  // Forgets the cached chains and the font list, so the next For() reads content/fonts/fonts.json
  // again (fonts themselves stay loaded).
  static void Reload();

  FontChain() = default;
  // A chain of the given fonts; `primaryIsGeneral` says whether script fallbacks go before it.
  FontChain(GlyphSource* primary, bool primaryIsGeneral);
  void Add(GlyphSource* font, std::initializer_list<uint32_t> scripts = {});

  GlyphSource* primary() const { return _count > 0 ? _entries[0].font : nullptr; }
  int count() const { return _count; }
  GlyphSource* font(int index) const { return _entries[index].font; }
  // The index of the font that draws `codepoint` of `script`, trying `preferred` first when it is
  // not negative; -1 when no font has it.
  int Select(uint32_t codepoint, uint32_t script, int preferred) const;
  // The font and codepoint that stand in for a character no font has.
  int ReplacementFont(uint32_t& codepoint) const;

 private:
  Entry _entries[kMaxFonts];
  int _count = 0;
  bool _primaryIsGeneral = true;
};

}  // namespace engine
