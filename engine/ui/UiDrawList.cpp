/*
 * Turns the active canvases into one list of coloured, textured triangles in screen pixels,
 * batched by texture. Build clears the list, orders the root canvases and walks each one, handing
 * elements not hidden by a mask to AddImage and AddText, which open a batch and pass vertices to
 * Emit. Emit maps them to canvas units and clips whole triangles against the element's mask;
 * EmitVertex then scales them and flips y. Vertices are counted in the last batch, so BeginBatch
 * has to come first.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Ui.h"

namespace engine {

// ---- affine ---------------------------------------------------------------------------------

UiAffine UiAffine::Then(const UiAffine& o) const {
  // Applies this transform first and o second. The order matters: scaling by 2 and then moving by
  // 10 gives tx = 10, while moving first gives 20.
  UiAffine r;
  r.a = o.a * a + o.c * b;
  r.b = o.b * a + o.d * b;
  r.c = o.a * c + o.c * d;
  r.d = o.b * c + o.d * d;
  r.tx = o.a * tx + o.c * ty + o.tx;
  r.ty = o.b * tx + o.d * ty + o.ty;
  return r;
}

// Returns false and leaves out untouched when the transform flattens the plane, for example at
// zero scale. out has to be a different object, as a is still read after out.a is written.
bool UiAffine::Invert(UiAffine& out) const {
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

float UiAffine::ScaleFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }

// Scales, then rotates anticlockwise (y up), with the translation that maps the pivot to itself.
// Pivot (100, 50), scale 2 and no rotation give tx = 100 - 200 = -100 and ty = 50 - 100 = -50.
UiAffine UiAffine::AboutPivot(Vector2 pivot, float degrees, Vector2 scale) {
  const float r = degrees * Mathf::kDeg2Rad;
  const float cs = std::cos(r), sn = std::sin(r);
  UiAffine m;
  m.a = cs * scale.x;
  m.b = sn * scale.x;
  m.c = -sn * scale.y;
  m.d = cs * scale.y;
  m.tx = pivot.x - (m.a * pivot.x + m.c * pivot.y);
  m.ty = pivot.y - (m.b * pivot.x + m.d * pivot.y);
  return m;
}

// ---- fill -----------------------------------------------------------------------------------

namespace {

// The point where a ray from the centre of the unit square at `turns` (clockwise from the top,
// 1 = full turn) meets its border, measured in the square's own proportions.
Vector2 BorderPoint(float turns) {
  const float angle = turns * 2.0f * Mathf::kPI;
  const float dx = std::sin(angle), dy = std::cos(angle);
  // Stretches the direction until its larger part reaches 0.5. The divisor is at least about
  // 0.707, so never zero; 0.125 turns gives the corner (1, 1).
  const float s = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return Vector2{0.5f + dx * s, 0.5f + dy * s};
}

int Quad(float x0, float y0, float x1, float y1, Vector2* out) {
  out[0] = {x0, y0};
  out[1] = {x1, y0};
  out[2] = {x1, y1};
  out[3] = {x0, y0};
  out[4] = {x1, y1};
  out[5] = {x0, y1};
  return 6;
}

}  // namespace

int ImageFill(ImageFillMethod method, int origin, float amount, Vector2 out[kMaxFillVertices]) {
  amount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
  // Comes before the zero test, so an unfilled image draws whole even when fillAmount is 0.
  if (method == ImageFillMethod::None) return Quad(0, 0, 1, 1, out);
  if (amount <= 0.0f) return 0;
  switch (method) {
    case ImageFillMethod::Horizontal:
      return origin == 1 ? Quad(1 - amount, 0, 1, 1, out) : Quad(0, 0, amount, 1, out);
    case ImageFillMethod::Vertical:
      return origin == 1 ? Quad(0, 1 - amount, 1, 1, out) : Quad(0, 0, 1, amount, out);
    // origin chooses the starting side in clockwise quarter turns from the top: 1 starts at the
    // right, and -1 wraps to 3, the left.
    case ImageFillMethod::Radial360: {
      if (amount >= 1.0f) return Quad(0, 0, 1, 1, out);
      // A fan from the centre through the start point, every corner passed, the end point.
      const float start = static_cast<float>(((origin % 4) + 4) % 4) * 0.25f;
      const float end = start + amount;
      // Room for the start, four corners and the end. From the top with amount 0.5 the rim lies at
      // 0, 0.125, 0.375 and 0.5 turns: three triangles, 9 vertices. A full rim gives 15.
      Vector2 rim[6];
      int n = 0;
      rim[n++] = BorderPoint(start);
      // Corners sit at 1/8, 3/8, 5/8 and 7/8 of a turn; a sweep under a full turn passes at most 4.
      const float firstCorner = std::floor((start - 0.125f) / 0.25f + 1.0f) * 0.25f + 0.125f;
      for (float corner = firstCorner; corner < end && n < 5; corner += 0.25f) rim[n++] = BorderPoint(corner);
      rim[n++] = BorderPoint(end);
      int v = 0;
      for (int i = 0; i + 1 < n; ++i) {
        out[v++] = {0.5f, 0.5f};
        out[v++] = rim[i];
        out[v++] = rim[i + 1];
      }
      return v;
    }
    case ImageFillMethod::None:
      break;
  }
  return Quad(0, 0, 1, 1, out);
}

// ---- clipping -------------------------------------------------------------------------------

UiClip UiClip::Intersect(const UiClip& o) const {
  if (!active) return o;
  if (!o.active) return *this;
  UiClip r;
  r.active = true;
  r.x0 = std::max(x0, o.x0);
  r.y0 = std::max(y0, o.y0);
  r.x1 = std::min(x1, o.x1);
  r.y1 = std::min(y1, o.y1);
  // The result stays active at zero size: 0..100 and 150..200 give 150..150. Marking it inactive
  // would mean no mask at all.
  if (r.x1 < r.x0) r.x1 = r.x0;  // empty: clips everything away
  if (r.y1 < r.y0) r.y1 = r.y0;
  return r;
}

// Gives the axis-aligned box around the transformed rectangle, which is larger than a rotated one:
// a 100 by 100 square turned 45 degrees gives about 141 by 141.
UiClip UiClip::Bounds(const Rect& rect, const UiAffine& m) {
  const Vector2 corners[4] = {m.Apply({rect.xMin(), rect.yMin()}), m.Apply({rect.xMax(), rect.yMin()}),
                              m.Apply({rect.xMax(), rect.yMax()}), m.Apply({rect.xMin(), rect.yMax()})};
  UiClip c;
  c.active = true;
  c.x0 = c.x1 = corners[0].x;
  c.y0 = c.y1 = corners[0].y;
  for (const Vector2& p : corners) {
    c.x0 = std::min(c.x0, p.x);
    c.x1 = std::max(c.x1, p.x);
    c.y0 = std::min(c.y0, p.y);
    c.y1 = std::max(c.y1, p.y);
  }
  return c;
}

namespace {

UiClipVertex Lerp(const UiClipVertex& a, const UiClipVertex& b, float t) {
  UiClipVertex r;
  r.p = Vector2{a.p.x + (b.p.x - a.p.x) * t, a.p.y + (b.p.y - a.p.y) * t};
  r.u = a.u + (b.u - a.u) * t;
  r.v = a.v + (b.v - a.v) * t;
  r.color = Color{a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                  a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
  return r;
}

// One Sutherland-Hodgman pass: keeps the part of the polygon where side(p) >= 0.
template <class Side>
int ClipPass(const UiClipVertex* in, int n, UiClipVertex* out, Side side) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const UiClipVertex& a = in[i];
    const UiClipVertex& b = in[(i + 1) % n];
    const float sa = side(a.p), sb = side(b.p);
    if (sa >= 0) out[m++] = a;
    // The two sides differ in sign here, so sa - sb isn't zero; sa = 3 and sb = -1 cut the edge at
    // t = 0.75.
    if ((sa >= 0) != (sb >= 0)) out[m++] = Lerp(a, b, sa / (sa - sb));
  }
  return m;
}

}  // namespace

int ClipTriangle(const UiClip& clip, const UiClipVertex in[3], UiClipVertex out[kMaxClippedVertices]) {
  if (!clip.active) {
    for (int i = 0; i < 3; ++i) out[i] = in[i];
    return 3;
  }
  bool inside = true;
  for (int i = 0; i < 3; ++i) inside = inside && clip.Contains(in[i].p);
  if (inside) {
    for (int i = 0; i < 3; ++i) out[i] = in[i];
    return 3;
  }
  // A triangle cut by four half-planes has at most 7 corners.
  UiClipVertex a[8], b[8];
  int n = 3;
  for (int i = 0; i < 3; ++i) a[i] = in[i];
  // The passes alternate between a and b because ClipPass reads its input while writing its
  // output; after four the result is back in a.
  n = ClipPass(a, n, b, [&](Vector2 p) { return p.x - clip.x0; });
  n = ClipPass(b, n, a, [&](Vector2 p) { return clip.x1 - p.x; });
  n = ClipPass(a, n, b, [&](Vector2 p) { return p.y - clip.y0; });
  n = ClipPass(b, n, a, [&](Vector2 p) { return clip.y1 - p.y; });
  if (n < 3) return 0;
  int v = 0;
  // The polygon is convex, so a fan from its first corner covers it: 5 corners give 3 triangles, 7
  // give 5, or 15 vertices.
  for (int i = 1; i + 1 < n; ++i) {
    out[v++] = a[0];
    out[v++] = a[i];
    out[v++] = a[i + 1];
  }
  return v;
}

// ---- canvases -------------------------------------------------------------------------------

void SortedRootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Canvas::allCanvases()) {
    if (!c->isActiveAndEnabled()) continue;
    // The search starts at the parent because Canvas::Of on the canvas's own object would find the
    // canvas itself, and none would count as a root.
    const Transform* parent = c->transform().parent();
    if (parent != nullptr && Canvas::Of(parent->gameObject()) != nullptr) continue;  // nested
    out.push_back(c);
  }
  // Insertion sort: stable (equal orders keep enabling order) and, unlike std::stable_sort, free of
  // temporary buffers, for a handful of canvases every frame.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

// ---- draw list ------------------------------------------------------------------------------

void UiDrawList::Clear() {
  _pendingCount = 0;
  _vertices.clear();
  _batches.clear();
}

void UiDrawList::BeginBatch(UiTexture* texture) {
  // Only neighbours in drawing order merge: textures A, B, A make three batches, since joining
  // both A runs would change what lies on top.
  if (!_batches.empty() && _batches.back().texture == texture) return;
  UiBatch batch;
  batch.texture = texture;
  batch.firstVertex = static_cast<int>(_vertices.size());
  _batches.push_back(batch);
}

// Every element emits whole triangles, three vertices at a time; under a mask each triangle is
// collected, clipped in canvas units and emitted piecewise.
void UiDrawList::Emit(const UiElement& e, float screenHeight, Vector2 p, float u, float v, Color color) {
  if (!e.clip.active) {
    EmitVertex(e, screenHeight, e.toCanvas.Apply(p), u, v, color);
    return;
  }
  UiClipVertex& pending = _pending[_pendingCount++];
  pending.p = e.toCanvas.Apply(p);
  pending.u = u;
  pending.v = v;
  pending.color = color;
  if (_pendingCount < 3) return;
  _pendingCount = 0;
  UiClipVertex out[kMaxClippedVertices];
  const int n = ClipTriangle(e.clip, _pending, out);
  for (int i = 0; i < n; ++i) EmitVertex(e, screenHeight, out[i].p, out[i].u, out[i].v, out[i].color);
}

void UiDrawList::EmitVertex(const UiElement& e, float screenHeight, Vector2 c, float u, float v, Color color) {
  UiVertex vertex;
  vertex.x = c.x * e.canvasScale;
  // Canvas y points up and pixel y down: at scale 2 on a screen 1080 pixels high, y 100 becomes
  // 880.
  vertex.y = screenHeight - c.y * e.canvasScale;
  vertex.u = u;
  vertex.v = v;
  vertex.color = color;
  _vertices.push_back(vertex);
  ++_batches.back().vertexCount;
}

void UiDrawList::AddImage(const UIImage& image, const UiElement& e, float screenHeight) {
  Color color = image.color;
  // A control's state tint (Selectable); tints above 1 brighten, the result stays in range.
  color.r = Mathf::Clamp01(color.r * image.tint.r);
  color.g = Mathf::Clamp01(color.g * image.tint.g);
  color.b = Mathf::Clamp01(color.b * image.tint.b);
  color.a = Mathf::Clamp01(color.a * image.tint.a);
  color.a *= e.alpha;
  // Also rejects NaN. Returning before BeginBatch, here and for an empty fill, lets the elements
  // on either side still share a batch.
  if (!(color.a > 0.0f)) return;
  Vector2 unit[kMaxFillVertices];
  const int n = ImageFill(image.fillMethod, image.fillOrigin, image.fillAmount, unit);
  if (n == 0) return;
  UiTexture* texture = image.texture.empty() ? nullptr : UiTexture::Find(image.texture);
  const float tw = texture ? static_cast<float>(texture->width()) : 0.0f;
  const float th = texture ? static_cast<float>(texture->height()) : 0.0f;
  BeginBatch(texture);
  for (int i = 0; i < n; ++i) {
    const Vector2 p{e.rect.x + unit[i].x * e.rect.width, e.rect.y + unit[i].y * e.rect.height};
    // Texture coordinates are in texels, with v turned over so that the upper edge of the image
    // takes row 0.
    Emit(e, screenHeight, p, unit[i].x * tw, (1.0f - unit[i].y) * th, color);
  }
}

void UiDrawList::AddText(UIText& text, const UiElement& e, float screenHeight) {
  if (text.text.empty() || !(text.color.a * e.alpha > 0.0f) || text.fontSize <= 0) return;
  FontChain* fonts = FontChain::For(text.font);
  if (fonts == nullptr) return;
  // The element keeps its shaping and lines between frames; drawing only refreshes them when the
  // text, a setting or the rectangle's size changed.
  TextLayout& layout = text.layout();
  // e.alpha isn't passed in but multiplied into each glyph's colour below, so a fading group
  // doesn't alter the layout's input. The scale combines the canvas's with the element's own.
  layout.Update(text.text, TextStyleOf(text), e.rect, e.canvasScale * e.toCanvas.ScaleFactor(), *fonts);
  for (const LaidOutGlyph& g : layout.glyphs()) {
    BeginBatch(g.font->atlas());  // glyphs come grouped by font: one batch per font atlas
    Color c = g.color;
    c.a *= e.alpha;
    const Vector2 p00{g.x0, g.y0}, p10{g.x1, g.y0}, p11{g.x1, g.y1}, p01{g.x0, g.y1};
    Emit(e, screenHeight, p00, g.u0, g.v1, c);
    Emit(e, screenHeight, p10, g.u1, g.v1, c);
    Emit(e, screenHeight, p11, g.u1, g.v0, c);
    Emit(e, screenHeight, p00, g.u0, g.v1, c);
    Emit(e, screenHeight, p11, g.u1, g.v0, c);
    Emit(e, screenHeight, p01, g.u0, g.v0, c);
  }
}

void UiDrawList::Build(float screenWidth, float screenHeight) {
  Clear();
  SortedRootCanvases(_canvases);
  for (Canvas* canvas : _canvases) {
    WalkCanvas(*canvas, screenWidth, screenHeight, [&](const UiElement& e) {
      // Wholly hidden by its masks: nothing to draw here (its children may still show).
      if (e.clip.active) {
        const UiClip bounds = UiClip::Bounds(e.rect, e.toCanvas);
        if (bounds.x1 < e.clip.x0 || bounds.x0 > e.clip.x1 || bounds.y1 < e.clip.y0 || bounds.y0 > e.clip.y1 ||
            e.clip.x1 <= e.clip.x0 || e.clip.y1 <= e.clip.y0)
          return true;
      }
      // The image goes first, so text on the same object lies over it.
      if (const UIImage* image = e.object->GetComponent<UIImage>(); image && image->enabled()) AddImage(*image, e, screenHeight);
      if (UIText* text = e.object->GetComponent<UIText>(); text && text->enabled()) AddText(*text, e, screenHeight);
      return true;
    });
  }
}

}  // namespace engine
