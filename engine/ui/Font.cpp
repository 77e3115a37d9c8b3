/*
 * Finds font files by name, shapes text runs with HarfBuzz, draws glyphs with FreeType into one
 * alpha atlas per font, and decides which font of a chain serves each character. FontChain::For
 * opens the primary font and the listed fallbacks, Select picks an entry for a character,
 * Font::Shape turns a run into glyph ids and em positions, and GetGlyph turns an id into a sized
 * quad with its place in the atlas, rasterising on first use. Fonts, chains, the font list and the
 * language are function-local or file statics without locks, so calls must not overlap between
 * threads. The list is read lazily, on the first search for a file outside the content folder or
 * the first building of a chain.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/base/Log.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

// The sizes must stay in ascending order: BucketSize returns the first that is large enough, and
// falls back to the last.
constexpr int kBuckets[] = {8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 40, 44, 48, 56,
                            64, 72, 80, 96, 112, 128, 160, 192, 224, 256};
constexpr int kPadding = 1;  // empty texels around each glyph so filtering does not bleed
// Synthetic bold thickens outlines by 1/24 em and widens each advance by as much.
constexpr float kSyntheticBoldEm = 1.0f / 24.0f;

// The lambda runs once, so a failed start is logged once and its null is kept; Face::Open then
// fails for each font. The library is not shut down here, which lets fonts destroyed at program
// exit still release their faces.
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

// The font list used when the content folder has no fonts/fonts.json (a test's content folder):
// the same as the shipped one, where Debian's font packages put their files.
const char* const kDefaultFolders[] = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/truetype",        "/usr/local/share/fonts",
};
// Unused places in scripts are null, and LoadList skips them. A row with no scripts describes a
// general font, which Select tries only in its last pass.
struct DefaultFallback {
  const char* font;
  const char* scripts[5];
  const char* package;
};
const DefaultFallback kDefaultFallback[] = {
    {"DejaVuSans", {}, "fonts-dejavu-core"},
    {"NotoSansArabic-Regular", {"Arab"}, "fonts-noto-core"},
    {"NotoSansHebrew-Regular", {"Hebr"}, "fonts-noto-core"},
    {"NotoSansThai-Regular", {"Thai"}, "fonts-noto-core"},
    {"NotoSansCJK-Regular", {"Hani", "Hira", "Kana", "Hang", "Bopo"}, "fonts-noto-cjk"},
    {"NotoSans-Regular", {}, "fonts-noto-core"},
};

// TrueType, OpenType, and collections (the CJK fonts ship as .ttc; the first face is used).
const char* const kExtensions[] = {".ttf", ".otf", ".ttc"};

// A font name is a plain file name: no folder part, nothing that could leave the font folders.
bool IsPlainName(std::string_view name) {
  return Resources::IsValidName(name) && name.find('/') == std::string_view::npos;
}

// The font list of content/fonts/fonts.json, read once.
struct FallbackEntry {
  std::string font, package;
  std::vector<uint32_t> scripts;
};
// Order matters in both lists: folders are searched first to last, and fallback fonts join a chain
// in the order they stand here.
struct FontList {
  bool loaded = false;
  std::vector<std::string> folders;
  std::vector<FallbackEntry> fallback;
};

// Gives access without reading anything, so LoadList has to run before the folders or the fallback
// fonts are used.
FontList& List() {
  static FontList list;
  return list;
}

constexpr const char* kListName = "fonts/fonts";

// Packs four ASCII letters into one number, first letter in the highest byte, whatever case they
// were written in: "arab" and "ARAB" both become 'A','r','a','b', which is 0x41726162. Any other
// length or character sets ok to false and returns 0.
uint32_t ParseScript(std::string_view s, bool& ok) {
  ok = s.size() == 4 && std::all_of(s.begin(), s.end(), [](char c) {
         return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
       });
  if (!ok) return 0;
  // HarfBuzz's tags capitalise the first letter only ("Arab").
  const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  const char first = static_cast<char>(s[0] >= 'a' && s[0] <= 'z' ? s[0] - 32 : s[0]);
  return (static_cast<uint32_t>(first) << 24) | (static_cast<uint32_t>(lower(s[1])) << 16) |
         (static_cast<uint32_t>(lower(s[2])) << 8) | static_cast<uint32_t>(lower(s[3]));
}

// A missing or unparsable file gives the built-in fallback fonts and folders. A file that parses
// is taken at its word: without a "fallback" array there are no fallback fonts, while an empty
// folder list is still filled with the defaults. Bad elements are logged and skipped, and the good
// ones around them are kept.
void LoadList() {
  FontList& list = List();
  if (list.loaded) return;
  // Set before the work, so a broken file is read and logged once rather than at each lookup.
  // Reload clears it to read the list again.
  list.loaded = true;
  list.folders.clear();
  list.fallback.clear();
  const std::string display = Resources::DisplayPath(kListName, ".json");
  std::string error;
  std::string path;
  std::optional<Json> json;
  if (std::optional<std::string> file = Resources::FilePath(kListName, ".json", error)) path = *file;
  std::error_code ec;
  // Tested apart from parsing, because having no file is normal and gets an info line, while a
  // file that is there but cannot be loaded is an error.
  const bool present = !path.empty() && std::filesystem::exists(path, ec);
  if (present) json = Resources::LoadJson(kListName, error);
  if (!present) {
    Log::Info("Font: no {}; using the built-in font list", display);
  } else if (!json) {
    Log::Error("Font: {}; using the built-in font list", error);
  } else if (!json->is_object()) {
    Log::Error("{}: the font list must be an object with \"folders\" and \"fallback\"", display);
  } else {
    if (auto it = json->find("folders"); it != json->end()) {
      if (!it->is_array()) Log::Error("{}: field 'folders' must be an array of folder paths", display);
      else
        for (size_t i = 0; i < it->size(); ++i) {
          if ((*it)[i].is_string()) list.folders.push_back((*it)[i].get<std::string>());
          else Log::Error("{}: field 'folders': element {} is not a string", display, i);
        }
    }
    if (auto it = json->find("fallback"); it != json->end()) {
      if (!it->is_array()) Log::Error("{}: field 'fallback' must be an array of fonts", display);
      else
        for (size_t i = 0; i < it->size(); ++i) {
          const Json& e = (*it)[i];
          FallbackEntry entry;
          if (!e.is_object() || !e.contains("font") || !e["font"].is_string()) {
            Log::Error("{}: field 'fallback': element {}: 'font' (a font file name) is missing", display, i);
            continue;
          }
          entry.font = e["font"].get<std::string>();
          if (e.contains("package") && e["package"].is_string()) entry.package = e["package"].get<std::string>();
          if (e.contains("scripts")) {
            const Json& scripts = e["scripts"];
            for (size_t s = 0; scripts.is_array() && s < scripts.size(); ++s) {
              bool ok = false;
              const uint32_t tag = scripts[s].is_string() ? ParseScript(scripts[s].get<std::string>(), ok) : 0;
              // A bad script code loses only itself; the font stays in the list. An entry left
              // with no codes behaves as a general font.
              if (ok) entry.scripts.push_back(tag);
              else Log::Error("{}: field 'fallback': element {}: 'scripts' element {} is not a four-letter script code",
                              display, i, s);
            }
            if (!scripts.is_array())
              Log::Error("{}: field 'fallback': element {}: 'scripts' must be an array of script codes", display, i);
          }
          list.fallback.push_back(std::move(entry));
        }
    }
  }
  if (!present || !json) {
    for (const DefaultFallback& d : kDefaultFallback) {
      FallbackEntry entry;
      entry.font = d.font;
      entry.package = d.package;
      for (const char* script : d.scripts) {
        bool ok = false;
        if (script != nullptr) entry.scripts.push_back(ParseScript(script, ok));
      }
      list.fallback.push_back(std::move(entry));
    }
  }
  // Checked last and for every outcome, so it also covers a file without "folders" and one whose
  // elements were all rejected.
  if (list.folders.empty())
    for (const char* folder : kDefaultFolders) list.folders.emplace_back(folder);
}

uint64_t GlyphKey(uint32_t glyph, int bucket, bool bold) {
  return (static_cast<uint64_t>(bold) << 40) | (static_cast<uint64_t>(bucket) << 32) | glyph;
}

// One shaping buffer for every font (shaping runs on the main thread only); it keeps its storage.
hb_buffer_t* SharedBuffer() {
  static hb_buffer_t* buffer = hb_buffer_create();
  return buffer;
}

// The language texts are shaped for, spelt as HarfBuzz keeps tags ("pt-br": lower case, '-' for
// '_', cut at the first character a tag cannot hold); empty when none is set. Turned into
// HarfBuzz's handle only when a text is shaped, so that choosing a language loads no HarfBuzz
// (a headless run shapes nothing).
std::string& LanguageTag() {
  static std::string tag;
  return tag;
}

// Traced: "pt_BR.UTF-8" becomes "pt-br", since '_' turns into '-', capitals are lowered, and the
// '.' ends the tag. Spellings of one language thus compare equal in SetLanguage.
std::string CanonicalLanguageTag(std::string_view bcp47) {
  std::string tag;
  for (char c : bcp47) {
    if (c == '_' || c == '-') tag += '-';
    else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) tag += c;
    else if (c >= 'A' && c <= 'Z') tag += static_cast<char>(c - 'A' + 'a');
    else break;
  }
  return tag;
}

}  // namespace

namespace {
uint32_t g_languageGeneration = 0;

// The set language, else the process locale's.
hb_language_t ShapingLanguage() {
  static hb_language_t language = HB_LANGUAGE_INVALID;
  // Starts at a value the counter does not have at first, so the first call resolves the language
  // even if SetLanguage was never called. After that the tag is looked up again only when the
  // counter has moved.
  static uint32_t generation = ~0u;
  if (generation != g_languageGeneration) {
    language = LanguageTag().empty() ? HB_LANGUAGE_INVALID
                                     : hb_language_from_string(LanguageTag().data(), static_cast<int>(LanguageTag().size()));
    generation = g_languageGeneration;
  }
  return language != HB_LANGUAGE_INVALID ? language : hb_language_get_default();
}
}  // namespace

// Does nothing when the canonical tag is unchanged: "pt_BR" after "pt-BR" leaves the generation
// alone. A real change raises it, which makes ShapingLanguage drop its handle and lets callers of
// LanguageGeneration see that earlier shaping was for another language.
void Font::SetLanguage(std::string_view bcp47) {
  std::string tag = CanonicalLanguageTag(bcp47);
  if (tag == LanguageTag()) return;
  LanguageTag() = std::move(tag);
  ++g_languageGeneration;
}

uint32_t Font::LanguageGeneration() { return g_languageGeneration; }

// HarfBuzz script values are four-letter tags packed the same way as ParseScript packs them, so
// the result can be compared directly with the scripts of a font list entry.
uint32_t ScriptOf(uint32_t codepoint) {
  return static_cast<uint32_t>(hb_unicode_script(hb_unicode_funcs_get_default(), codepoint));
}

// One font file opened twice, by FreeType for outlines and by HarfBuzz for shaping. Both open face
// 0 of the file, and must, because glyph ids from Shape are handed to FreeType in Rasterise. The
// destructor copes with a partly opened face, so Open can return early without cleaning up.
struct Font::Face {
  FT_Face face = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* hbFont = nullptr;
  float upem = 2048.0f;
  ~Face() {
    if (hbFont) hb_font_destroy(hbFont);
    if (hbFace) hb_face_destroy(hbFace);
    if (face) FT_Done_Face(face);
  }
  bool Open(const std::string& path) {
    FT_Library lib = Library();
    if (lib == nullptr || FT_New_Face(lib, path.c_str(), 0, &face) != 0 || face == nullptr) return false;
    if (face->units_per_EM > 0) upem = static_cast<float>(face->units_per_EM);
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hbFace = hb_face_create(blob, 0);
    // The HarfBuzz face holds its own reference to the blob, so this only gives up ours. The font
    // does the same with the face.
    hb_blob_destroy(blob);
    hbFont = hb_font_create(hbFace);
    // Unscaled font units: shaping results divided by upem are em units for any size.
    hb_font_set_scale(hbFont, static_cast<int>(upem), static_cast<int>(upem));
    // HarfBuzz returns an empty object instead of null when it cannot read a file, so a glyph
    // count of zero is how that failure shows.
    return hb_face_get_glyph_count(hbFace) > 0;
  }
};

Font::Font(std::string name, std::string path)
    : _name(std::move(name)), _path(std::move(path)), _atlas(UiTextureFormat::Alpha8, kAtlasWidth, 256) {}

Font::~Font() = default;

const std::vector<std::string>& Font::SearchFolders() {
  LoadList();
  return List().folders;
}

// The content folder's fonts win over the listed folders, and within a folder .ttf comes before
// .otf and .ttc. Returns an empty string for an invalid name or when nothing matches. The
// error_code form of is_regular_file makes an unreadable folder count as no match instead of
// throwing.
std::string Font::FindFile(std::string_view name) {
  if (!IsPlainName(name)) return {};
  std::error_code ec;
  const std::string content = Resources::Root() + "/fonts";
  for (const char* ext : kExtensions) {
    std::string path = content + "/" + std::string(name) + ext;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  for (const std::string& folder : SearchFolders())
    for (const char* ext : kExtensions) {
      std::string path = folder + "/" + std::string(name) + ext;
      if (std::filesystem::is_regular_file(path, ec)) return path;
    }
  return {};
}

// Only the regular face is required. When the bold file is missing or unreadable, _bold stays
// null, and that is what switches Shape and Rasterise to synthetic bold.
bool Font::Open() {
  _regular = std::make_unique<Face>();
  if (!_regular->Open(_path) || !FT_IS_SCALABLE(_regular->face)) return false;
  // "DejaVuSans" looks for "DejaVuSans-Bold", while "NotoSans-Regular" first loses its ending and
  // looks for "NotoSans-Bold".
  std::string boldName = _name + "-Bold";
  if (_name.size() > 8 && _name.compare(_name.size() - 8, 8, "-Regular") == 0)
    boldName = _name.substr(0, _name.size() - 8) + "-Bold";
  const std::string boldPath = FindFile(boldName);
  if (!boldPath.empty()) {
    _bold = std::make_unique<Face>();
    if (!_bold->Open(boldPath)) _bold.reset();
  }
  _glyphs.reserve(512);
  return true;
}

// The cache owns the font and its entries are not removed, so a returned pointer stays good until
// the program ends. Failures are stored as null too, so a bad name costs one search and one log
// line.
Font* Font::Find(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  std::unique_ptr<Font> font;
  if (!IsPlainName(name)) {
    Log::Error("Font: invalid font name '{}'", name);
  } else if (std::string path = FindFile(name); path.empty()) {
    std::string folders;
    for (const std::string& f : SearchFolders()) folders += ", " + f;
    Log::Error("Font: no font named '{}' in {}/fonts{}", name, Resources::Root(), folders);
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

// Rounds up, so glyphs are normally drawn at or above their display size and scaled down: 15
// pixels uses 16. Beyond the table the largest bucket is used and scaled up: 300 pixels uses 256.
int Font::BucketSize(float pixels) {
  for (int b : kBuckets)
    if (pixels <= static_cast<float>(b)) return b;
  return kBuckets[std::size(kBuckets) - 1];
}

// True for either kind of kerning data: the old kern table, which FreeType reports, or OpenType
// positioning rules, which HarfBuzz reports. False before the font is opened.
bool Font::hasKerning() const {
  if (!_regular) return false;
  return FT_HAS_KERNING(_regular->face) || hb_ot_layout_has_positioning(_regular->hbFace);
}

bool Font::HasCodepoint(uint32_t codepoint) { return FT_Get_Char_Index(_regular->face, codepoint) != 0; }

// The id belongs to the regular face; a separate bold face numbers its glyphs by itself. 0 means
// the character is missing.
uint32_t Font::GlyphIndex(uint32_t codepoint) { return FT_Get_Char_Index(_regular->face, codepoint); }

// Appends the glyphs of text[start, end) to out without clearing it. Advances and offsets are in
// em, so one result fits any size: an advance of 1024 in a font of 2048 units gives 0.5, or 10 at
// size 20. Glyph ids refer to the face chosen by bold, so GetGlyph must be given the same bold.
void Font::Shape(const uint32_t* text, int length, int start, int end, bool rightToLeft, uint32_t script, bool bold,
                 std::vector<ShapedGlyph>& out) {
  if (end <= start) return;
  Face& face = bold && _bold ? *_bold : *_regular;
  const bool synthetic = bold && !_bold;
  hb_buffer_t* buffer = SharedBuffer();
  hb_buffer_clear_contents(buffer);
  // The whole text goes in with the run as a range, so HarfBuzz sees the neighbouring characters
  // and letters at the run's edges take their joined forms. Cluster values are then indices into
  // the whole text, not into the run.
  hb_buffer_add_codepoints(buffer, text, length, static_cast<unsigned>(start), end - start);
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, static_cast<hb_script_t>(script));
  hb_buffer_set_language(buffer, ShapingLanguage());
  hb_buffer_guess_segment_properties(buffer);  // the script, when the run is all digits or punctuation
  hb_shape(face.hbFont, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  const float perUnit = 1.0f / face.upem;
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph g;
    g.glyph = info[i].codepoint;
    g.cluster = static_cast<int>(info[i].cluster);
    g.advance = static_cast<float>(pos[i].x_advance) * perUnit;
    // Glyphs with no advance, such as combining marks, are not widened, or they would push the
    // following text along.
    if (synthetic && g.advance > 0.0f) g.advance += kSyntheticBoldEm;
    g.offsetX = static_cast<float>(pos[i].x_offset) * perUnit;
    g.offsetY = static_cast<float>(pos[i].y_offset) * perUnit;
    out.push_back(g);
  }
}

// Fills the atlas in shelves, left to right, each as tall as its tallest glyph. A 10x14 glyph
// takes a 12x16 box, and x, y point one texel inside it. Returns false, leaving x and y untouched,
// when the glyph is wider than the atlas or the height limit is reached.
bool Font::Place(int width, int height, int& x, int& y) {
  const int w = width + 2 * kPadding, h = height + 2 * kPadding;
  if (w > kAtlasWidth) return false;
  if (_shelfX + w > kAtlasWidth) {  // next shelf
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  // Height doubles until the shelf fits: a shelf at 250 with a box of 16 needs 266 rows, so 256
  // grows to 512. The width is fixed, so texel positions handed out earlier keep their meaning.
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

// Every outcome is stored, including a glyph that failed to load or found no room, so it is not
// tried again on each use. Such an entry is not drawable, and neither is a blank like the space,
// which takes no atlas room but keeps its advance.
const Font::Entry* Font::Rasterise(uint32_t glyph, int bucket, bool bold) {
  const uint64_t key = GlyphKey(glyph, bucket, bold);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
  Entry entry;
  Face& face = bold && _bold ? *_bold : *_regular;
  const bool synthetic = bold && !_bold;
  FT_Face f = face.face;
  if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(bucket)) == 0 &&
      FT_Load_Glyph(f, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
    FT_GlyphSlot slot = f->glyph;
    FT_Pos strength = 0;
    if (synthetic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      // The product is the em height in 1/64 pixel, of which 1/24 is taken, matching
      // kSyntheticBoldEm. At bucket 48 that is 48 * 64 / 24 = 128, or 2 pixels.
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
          // Fetched after Place, which may have resized the atlas.
          std::vector<uint8_t>& texels = _atlas.pixels();
          for (int row = 0; row < entry.height; ++row) {
            // Rows in the bitmap can be longer than the glyph is wide, so they are copied one at a
            // time. A negative pitch means the bottom row is stored first, and the index is turned
            // round to keep the top row first in the atlas.
            const unsigned char* src = bitmap.pitch >= 0 ? bitmap.buffer + row * bitmap.pitch
                                                         : bitmap.buffer + (entry.height - 1 - row) * -bitmap.pitch;
            std::copy_n(src, entry.width,
                        texels.data() + static_cast<size_t>(entry.atlasY + row) * kAtlasWidth + entry.atlasX);
          }
          _atlas.MarkRowsChanged(entry.atlasY, entry.atlasY + entry.height);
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

// Returns false for a size that is zero, negative or NaN and for an id outside the face; a blank
// glyph returns true with its advance and visible left false. At size 20 and 1.5 pixels per unit,
// 30 pixels picks bucket 32 and everything is scaled by 20 / 32 = 0.625, so a 16 texel wide glyph
// is 10 units wide.
bool Font::GetGlyph(uint32_t glyph, float size, float pixelsPerUnit, bool bold, LayoutGlyph& out) {
  out = LayoutGlyph{};
  if (!(size > 0.0f)) return false;
  Face& face = bold && _bold ? *_bold : *_regular;
  if (glyph >= static_cast<uint32_t>(face.face->num_glyphs)) return false;
  const int bucket = BucketSize(size * std::max(pixelsPerUnit, 1e-3f));
  const Entry* e = Rasterise(glyph, bucket, bold);
  const float scale = size / static_cast<float>(bucket);
  out.advance = e->advance * scale;
  if (!e->drawable) return true;
  out.visible = true;
  out.x0 = static_cast<float>(e->left) * scale;
  out.x1 = static_cast<float>(e->left + e->width) * scale;
  // Heights are measured upward from the baseline, while atlas rows run downward, so y1 goes with
  // v0. With top 24, height 28 and scale 0.625, y1 is 15 and y0 is -2.5.
  out.y1 = static_cast<float>(e->top) * scale;
  out.y0 = static_cast<float>(e->top - e->height) * scale;
  // Left in texels instead of fractions of the atlas, because a fraction of the height would go
  // stale when Place makes the atlas taller.
  out.u0 = static_cast<float>(e->atlasX);
  out.u1 = static_cast<float>(e->atlasX + e->width);
  out.v0 = static_cast<float>(e->atlasY);
  out.v1 = static_cast<float>(e->atlasY + e->height);
  return true;
}

LineMetrics Font::Metrics(float size) {
  const FT_Face f = _regular->face;
  const float perUnit = size / _regular->upem;
  LineMetrics m;
  m.ascent = static_cast<float>(f->ascender) * perUnit;
  // FreeType gives depths below the baseline as negative numbers, so the sign is turned: -512 in a
  // font of 2048 units at size 20 gives a descent of 5.
  m.descent = static_cast<float>(-f->descender) * perUnit;
  m.lineHeight = static_cast<float>(f->height) * perUnit;
  return m;
}

// ---- FontChain ------------------------------------------------------------------------------

namespace {

std::map<std::string, std::unique_ptr<FontChain>, std::less<>>& Chains() {
  static std::map<std::string, std::unique_ptr<FontChain>, std::less<>> chains;
  return chains;
}

// The listed fallback fonts that exist, each looked up once (a missing one logged once, naming
// the package that ships it).
struct ResolvedFallback {
  Font* font = nullptr;
  // Points into the vector of the font list, so these records must be dropped before the list is
  // read again.
  const FallbackEntry* entry = nullptr;
};
std::vector<ResolvedFallback>& Fallbacks() {
  static std::vector<ResolvedFallback> fallbacks;
  return fallbacks;
}
bool& FallbacksResolved() {
  static bool resolved = false;
  return resolved;
}

const std::vector<ResolvedFallback>& ResolveFallbacks() {
  auto& fallbacks = Fallbacks();
  if (FallbacksResolved()) return fallbacks;
  FallbacksResolved() = true;
  fallbacks.clear();
  LoadList();
  for (const FallbackEntry& e : List().fallback) {
    Font* font = nullptr;
    // The file is looked for first so that a missing fallback gets only the message below, which
    // can name its package, and not the error of Find as well.
    if (!Font::FindFile(e.font).empty()) font = Font::Find(e.font);
    if (font == nullptr) {
      Log::Error("Font: the fallback font '{}' of {} is missing{}{}; its characters fall through to the next font",
                 e.font, Resources::DisplayPath(kListName, ".json"),
                 e.package.empty() ? "" : ": install the Debian package ", e.package);
      continue;
    }
    fallbacks.push_back(ResolvedFallback{font, &e});
  }
  return fallbacks;
}

}  // namespace

// An entry without scripts serves none here, so general fonts are passed over in the script pass
// of Select.
bool FontChain::Entry::Serves(uint32_t script) const {
  for (int i = 0; i < scriptCount; ++i)
    if (scripts[i] == script) return true;
  return false;
}

FontChain::FontChain(GlyphSource* primary, bool primaryIsGeneral) : _primaryIsGeneral(primaryIsGeneral) {
  Add(primary);
}

// A null font, a full chain and scripts past kMaxScripts are dropped without a message.
void FontChain::Add(GlyphSource* font, std::initializer_list<uint32_t> scripts) {
  if (font == nullptr || _count == kMaxFonts) return;
  Entry& e = _entries[_count++];
  e.font = font;
  e.scriptCount = 0;
  for (uint32_t s : scripts)
    if (e.scriptCount < kMaxScripts) e.scripts[e.scriptCount++] = s;
}

// Chains are kept by primary name, null included when the primary font cannot be opened. The
// primary is entry 0, the fallbacks follow in list order, and those beyond kMaxFonts are left off.
FontChain* FontChain::For(std::string_view primary) {
  auto& chains = Chains();
  if (auto it = chains.find(primary); it != chains.end()) return it->second.get();
  std::unique_ptr<FontChain> chain;
  if (Font* font = Font::Find(primary)) {
    const auto& fallbacks = ResolveFallbacks();
    // The text's own font counts as general unless the list names it for scripts of its own.
    bool general = true;
    // With the built-in list, DejaVuSans has no scripts and stays general, so Arabic text prefers
    // NotoSansArabic-Regular. With NotoSansArabic-Regular as primary, general is false and it
    // keeps every character it has.
    for (const ResolvedFallback& f : fallbacks)
      if (f.font == font) general = f.entry->scripts.empty();
    chain = std::make_unique<FontChain>(font, general);
    for (const ResolvedFallback& f : fallbacks) {
      if (f.font == font) continue;
      if (chain->_count == kMaxFonts) break;
      // Filled in by hand because Add takes an initializer list, which cannot be made from the
      // entry's vector.
      Entry& e = chain->_entries[chain->_count++];
      e.font = f.font;
      e.scriptCount = 0;
      for (uint32_t s : f.entry->scripts)
        if (e.scriptCount < kMaxScripts) e.scripts[e.scriptCount++] = s;
    }
  }
  FontChain* raw = chain.get();
  chains.emplace(std::string(primary), std::move(chain));
  return raw;
}

void FontChain::Reload() {
  // Chains handed out stay valid (texts may still point at them); they are only never found again.
  static std::vector<std::unique_ptr<FontChain>> retired;
  for (auto& [name, chain] : Chains())
    if (chain) retired.push_back(std::move(chain));
  Chains().clear();
  // The resolved fallbacks go together with the loaded flag, since LoadList will clear the entries
  // they point to. Fonts stay in their own cache, so the retired chains keep working.
  Fallbacks().clear();
  FallbacksResolved() = false;
  List().loaded = false;
}

// Tries the preferred entry, then a primary chosen for its script, then fonts listed for the
// script, then all fonts in order; -1 means none has the character. Trying preferred first lets
// neighbouring characters stay in one font, and a value out of range, such as -1, is ignored.
int FontChain::Select(uint32_t codepoint, uint32_t script, int preferred) const {
  if (preferred >= 0 && preferred < _count && _entries[preferred].font->HasCodepoint(codepoint)) return preferred;
  // A font chosen for the text keeps every character it has; a general one yields to script fonts.
  if (!_primaryIsGeneral && _count > 0 && _entries[0].font->HasCodepoint(codepoint)) return 0;
  // Shared characters such as digits and punctuation belong to no one script, so they skip this
  // pass and go to the first font that has them.
  if (script != kScriptCommon && script != kScriptInherited)
    for (int i = 1; i < _count; ++i)
      if (_entries[i].Serves(script) && _entries[i].font->HasCodepoint(codepoint)) return i;
  for (int i = 0; i < _count; ++i)
    if (_entries[i].font->HasCodepoint(codepoint)) return i;
  return -1;
}

// Changes codepoint only when some font has U+FFFD. Otherwise the character is kept and entry 0 is
// returned, even for an empty chain.
int FontChain::ReplacementFont(uint32_t& codepoint) const {
  for (int i = 0; i < _count; ++i)
    if (_entries[i].font->HasCodepoint(0xFFFD)) {
      codepoint = 0xFFFD;
      return i;
    }
  return 0;  // the primary font's missing-glyph box (glyph 0)
}

}  // namespace engine
