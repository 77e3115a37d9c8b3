#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/base/Log.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

constexpr int kBuckets[] = {8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 40, 44, 48, 56,
                            64, 72, 80, 96, 112, 128, 160, 192, 224, 256};
constexpr int kPadding = 1;  // empty texels around each glyph so filtering does not bleed

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
      Log::Error("Font: FreeType failed to start");
      return static_cast<FT_Library>(nullptr);
    }
    return lib;
  }();
  return library;
}

// Fonts by name; nullptr remembers a name that was not found (logged once).
std::map<std::string, std::unique_ptr<Font>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<Font>, std::less<>> cache;
  return cache;
}

const char* const kSystemFolders[] = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/truetype",        "/usr/local/share/fonts",
};

// A font name is a plain file name: no folder part, nothing that could leave the font folders.
bool IsPlainName(std::string_view name) {
  return Resources::IsValidName(name) && name.find('/') == std::string_view::npos;
}

std::string FindFontFile(std::string_view name) {
  std::error_code ec;
  const std::string content = Resources::Root() + "/fonts";
  for (const char* ext : {".ttf", ".otf"}) {
    std::string path = content + "/" + std::string(name) + ext;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  for (const char* folder : kSystemFolders)
    for (const char* ext : {".ttf", ".otf"}) {
      std::string path = std::string(folder) + "/" + std::string(name) + ext;
      if (std::filesystem::is_regular_file(path, ec)) return path;
    }
  return {};
}

uint64_t GlyphKey(uint32_t codepoint, int bucket, bool bold) {
  return (static_cast<uint64_t>(bold) << 40) | (static_cast<uint64_t>(bucket) << 32) | codepoint;
}

}  // namespace

struct Font::Face {
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
  bool Open(const std::string& path) {
    FT_Library lib = Library();
    return lib != nullptr && FT_New_Face(lib, path.c_str(), 0, &face) == 0 && face != nullptr;
  }
  float unitsPerEm() const { return face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 2048.0f; }
};

Font::Font(std::string name, std::string path)
    : _name(std::move(name)), _path(std::move(path)), _atlas(UiTextureFormat::Alpha8, kAtlasWidth, 256) {}

Font::~Font() = default;

bool Font::Open() {
  _regular = std::make_unique<Face>();
  if (!_regular->Open(_path) || !FT_IS_SCALABLE(_regular->face)) return false;
  const std::string boldPath = FindFontFile(_name + "-Bold");
  if (!boldPath.empty()) {
    _bold = std::make_unique<Face>();
    if (!_bold->Open(boldPath)) _bold.reset();
  }
  _glyphs.reserve(512);
  return true;
}

Font* Font::Find(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  std::unique_ptr<Font> font;
  if (!IsPlainName(name)) {
    Log::Error("Font: invalid font name '{}'", name);
  } else if (std::string path = FindFontFile(name); path.empty()) {
    Log::Error("Font: no font named '{}' in {}/fonts or the system font folders", name, Resources::Root());
  } else {
    font.reset(new Font(std::string(name), path));
    if (!font->Open()) {
      Log::Error("Font: cannot read '{}' ({})", name, path);
      font.reset();
    }
  }
  Font* raw = font.get();
  cache.emplace(std::string(name), std::move(font));
  return raw;
}

int Font::BucketSize(float pixels) {
  for (int b : kBuckets)
    if (pixels <= static_cast<float>(b)) return b;
  return kBuckets[std::size(kBuckets) - 1];
}

bool Font::hasKerning() const { return _regular && FT_HAS_KERNING(_regular->face); }

bool Font::Place(int width, int height, int& x, int& y) {
  const int w = width + 2 * kPadding, h = height + 2 * kPadding;
  if (w > kAtlasWidth) return false;
  if (_shelfX + w > kAtlasWidth) {  // next shelf
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  while (_shelfY + h > _atlas.height()) {
    if (_atlas.height() * 2 > kMaxAtlasHeight) return false;
    _atlas.Resize(kAtlasWidth, _atlas.height() * 2);
  }
  x = _shelfX + kPadding;
  y = _shelfY + kPadding;
  _shelfX += w;
  _shelfHeight = std::max(_shelfHeight, h);
  return true;
}

const Font::Entry* Font::Rasterise(uint32_t codepoint, int bucket, bool bold) {
  const uint64_t key = GlyphKey(codepoint, bucket, bold);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
  Entry entry;
  Face& face = bold && _bold ? *_bold : *_regular;
  const bool synthetic = bold && !_bold;
  FT_Face f = face.face;
  if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(bucket)) == 0 &&
      FT_Load_Char(f, codepoint, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
    FT_GlyphSlot slot = f->glyph;
    FT_Pos strength = 0;
    if (synthetic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      strength = FT_MulFix(f->units_per_EM, f->size->metrics.y_scale) / 24;
      FT_Outline_Embolden(&slot->outline, strength);
    }
    // The unhinted advance: scaling a glyph from its bucket then keeps widths proportional.
    entry.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f + static_cast<float>(strength) / 64.0f;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bitmap = slot->bitmap;
      entry.left = slot->bitmap_left;
      entry.top = slot->bitmap_top;
      entry.width = static_cast<int>(bitmap.width);
      entry.height = static_cast<int>(bitmap.rows);
      if (entry.width > 0 && entry.height > 0) {
        if (Place(entry.width, entry.height, entry.atlasX, entry.atlasY)) {
          std::vector<uint8_t>& texels = _atlas.pixels();
          for (int row = 0; row < entry.height; ++row) {
            const unsigned char* src = bitmap.pitch >= 0 ? bitmap.buffer + row * bitmap.pitch
                                                         : bitmap.buffer + (entry.height - 1 - row) * -bitmap.pitch;
            std::copy_n(src, entry.width,
                        texels.data() + static_cast<size_t>(entry.atlasY + row) * kAtlasWidth + entry.atlasX);
          }
          _atlas.MarkChanged();
          entry.drawable = true;
        } else if (!_atlasFullLogged) {
          _atlasFullLogged = true;
          Log::Error("Font '{}': glyph atlas full ({}x{}); further new glyphs are left out", _name, kAtlasWidth,
                     _atlas.height());
        }
      }
    }
  }
  return &_glyphs.emplace(key, entry).first->second;
}

bool Font::GetGlyph(uint32_t codepoint, float size, float pixelsPerUnit, bool bold, LayoutGlyph& out) {
  out = LayoutGlyph{};
  if (!(size > 0.0f)) return false;
  const int bucket = BucketSize(size * std::max(pixelsPerUnit, 1e-3f));
  const Entry* e = Rasterise(codepoint, bucket, bold);
  const float scale = size / static_cast<float>(bucket);
  out.advance = e->advance * scale;
  if (!e->drawable) return true;
  out.visible = true;
  out.x0 = static_cast<float>(e->left) * scale;
  out.x1 = static_cast<float>(e->left + e->width) * scale;
  out.y1 = static_cast<float>(e->top) * scale;
  out.y0 = static_cast<float>(e->top - e->height) * scale;
  out.u0 = static_cast<float>(e->atlasX);
  out.u1 = static_cast<float>(e->atlasX + e->width);
  out.v0 = static_cast<float>(e->atlasY);
  out.v1 = static_cast<float>(e->atlasY + e->height);
  return true;
}

float Font::Kerning(uint32_t left, uint32_t right, float size, bool bold) {
  Face& face = bold && _bold ? *_bold : *_regular;
  FT_Face f = face.face;
  if (!FT_HAS_KERNING(f)) return 0.0f;
  FT_Vector delta{0, 0};
  if (FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_UNSCALED, &delta) != 0)
    return 0.0f;
  return static_cast<float>(delta.x) * size / face.unitsPerEm();
}

LineMetrics Font::Metrics(float size) {
  const FT_Face f = _regular->face;
  const float perUnit = size / _regular->unitsPerEm();
  LineMetrics m;
  m.ascent = static_cast<float>(f->ascender) * perUnit;
  m.descent = static_cast<float>(-f->descender) * perUnit;
  m.lineHeight = static_cast<float>(f->height) * perUnit;
  return m;
}

}  // namespace engine
