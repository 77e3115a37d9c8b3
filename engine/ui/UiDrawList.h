#pragma once
// UiDrawList: the triangles of every visible interface, built on the CPU each frame in drawing
// order, ready for the renderer's UI pass (and for tests without a GPU).
//
// Drawing order
//   Canvases: root canvases (nested ones draw as part of their root) by sortingOrder, lowest
//   first; equal orders in the order they were enabled. Inside a canvas: depth first in hierarchy
//   order (an object, then its children, siblings in order); on one object the UIImage before the
//   UIText. Later draws over earlier.
//
// Geometry
//   An element's rectangle comes from its RectTransform (Ui.h). Its Transform's local z rotation
//   (degrees, counter-clockwise) and local x/y scale turn and scale it about its pivot, and carry
//   over to its children. The Transform's position is not used: offsets place elements.
//   Drawn alpha = colour alpha × every CanvasGroup alpha on the way down. Fully transparent
//   elements produce no triangles.
//   UIImage: its colour times its texture (content/textures/NAME.png; none or unknown: plain
//   colour), cut by its fill (ImageFill below). UIText: the glyphs of its own TextLayout (kept
//   with the element between frames), font and fallbacks by name (an unknown font skips the
//   text). A text whose glyphs come from several fonts (fallback) adds one batch per font.
//
// Batches
//   Consecutive triangles with the same texture share one batch (one draw call). Vertices are
//   in screen pixels, y down from the top-left corner; texture coordinates in texels.
//
//   UiDrawList list;
//   list.Build(1280, 720);
//   for (const UiBatch& b : list.batches()) ... list.vertices()[b.firstVertex ...]
//
// ImageFill: the part of an image that a fill shows, as triangles in the unit square of the
// image (0,0 bottom left). None: the whole image. Horizontal: from the left (fillOrigin 0) or the
// right (1). Vertical: from the bottom (0) or the top (1). Radial360: a pie swept clockwise from
// the top (fillOrigin 0), right (1), bottom (2) or left (3), measured in the image's own square.
// Amount is clamped to [0, 1]; 0 draws nothing.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiTexture.h"

namespace engine {

class Canvas;
class GameObject;

struct UiVertex {
  float x = 0, y = 0;  // screen pixels, y down
  float u = 0, v = 0;  // texels of the batch's texture
  Color color;
};

struct UiBatch {
  UiTexture* texture = nullptr;  // nullptr: plain colour
  int firstVertex = 0;
  int vertexCount = 0;
};

// A 2D affine map in canvas units: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct UiAffine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  UiAffine Then(const UiAffine& outer) const;  // outer ∘ this
  bool Invert(UiAffine& out) const;
  float ScaleFactor() const;  // sqrt(|det|)
  // Rotation (degrees, counter-clockwise) and scale about `pivot`.
  static UiAffine AboutPivot(Vector2 pivot, float degrees, Vector2 scale);
};

constexpr int kMaxFillVertices = 18;
// Triangles (3 vertices each) of the filled part in the unit square; returns the vertex count.
int ImageFill(ImageFillMethod method, int origin, float amount, Vector2 out[kMaxFillVertices]);

// The clipping of the masks above an element: an axis-aligned rectangle in canvas units.
struct UiClip {
  bool active = false;  // false: nothing clips
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Contains(Vector2 p) const { return !active || (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1); }
  UiClip Intersect(const UiClip& other) const;
  // The bounding box of `rect` mapped by `toCanvas`.
  static UiClip Bounds(const Rect& rect, const UiAffine& toCanvas);
};

// Clips one triangle (canvas units) to `clip`; writes the pieces as triangles (3 vertices each)
// and returns the vertex count (0 when all of it lies outside; at most kMaxClippedVertices).
// Texture coordinates and colours are interpolated along the cut edges.
struct UiClipVertex {
  Vector2 p;
  float u = 0, v = 0;
  Color color;
};
constexpr int kMaxClippedVertices = 15;  // a triangle cut by four edges: a heptagon, five triangles
int ClipTriangle(const UiClip& clip, const UiClipVertex in[3], UiClipVertex out[kMaxClippedVertices]);

// One element met while walking a canvas in drawing order.
struct UiElement {
  GameObject* object = nullptr;
  Rect rect;            // canvas units, y up, before `toCanvas`
  UiAffine toCanvas;    // the rotations and scales of the element and its ancestors
  float alpha = 1;      // CanvasGroup alphas multiplied down
  bool blocksRaycasts = true;
  UiClip clip;            // the masks above it (RectMask)
  float canvasScale = 1;  // screen pixels per canvas unit
};

// The root canvases in drawing order (buffer reused).
void SortedRootCanvases(std::vector<Canvas*>& out);
// Visits every active object under the canvas, in drawing order. Returns false from `visit` to
// skip the object's children.
template <class Visit>
void WalkCanvas(Canvas& canvas, float screenWidth, float screenHeight, Visit&& visit);

class UiDrawList {
 public:
  void Build(float screenWidth, float screenHeight);
  void Clear();

  const std::vector<UiVertex>& vertices() const { return _vertices; }
  const std::vector<UiBatch>& batches() const { return _batches; }
  int triangleCount() const { return static_cast<int>(_vertices.size() / 3); }

  // Used by Build; public so a test can add single elements.
  void AddImage(const class UIImage& image, const UiElement& element, float screenHeight);
  void AddText(class UIText& text, const UiElement& element, float screenHeight);

 private:
  void BeginBatch(UiTexture* texture);
  void Emit(const UiElement& e, float screenHeight, Vector2 canvasPoint, float u, float v, Color color);
  void EmitVertex(const UiElement& e, float screenHeight, Vector2 canvasPoint, float u, float v, Color color);
  // Vertices of the triangle being emitted under a mask (clipped once it is complete).
  UiClipVertex _pending[3];
  int _pendingCount = 0;
  std::vector<UiVertex> _vertices;
  std::vector<UiBatch> _batches;
  std::vector<Canvas*> _canvases;
};

}  // namespace engine

#include "engine/ui/UiWalk.inl"
