/*
 * Turns one outline into convex loops small enough for a Box2D polygon. DecomposePolygon drives
 * the rest: it cleans the outline with Simplify, settles the winding, tries the outline whole, and
 * otherwise clips it into triangles and joins those again. Clipping and merging work on indices
 * into the cleaned outline, so a shared edge is found by exact integer comparison and not by
 * comparing coordinates. Several helpers assume counter-clockwise order, which is why the winding
 * is settled before they run.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <box2d/b2_common.h>
#include <box2d/b2_settings.h>

#include <cmath>

namespace engine {

// ToPiece checks sizes against the Box2D constant but writes into a fixed array of eight, so a
// Box2D build with a larger limit would write past its end.
static_assert(b2_maxPolygonVertices == 8, "ConvexPiece holds eight corners");

namespace {

// Box2D welds corners closer than half a linear slop; anything that short is one corner.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Pieces thinner than this are slivers Box2D cannot compute a centroid for.
constexpr float kMinPieceArea = 1e-5f;

// Twice the signed area of triangle o-a-b, positive when b lies left of the line from o to a. For
// o (0,0), a (1,0), b (0,1) it is 1; swapping a and b gives -1.
float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// True when corner b of the path a-b-c bends left (or goes straight) by more than
// a relative tolerance, i.e. is not a reflex corner of a counter-clockwise outline.
bool IsCollinear(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    float cross = Cross(a, b, c);
    float scale = (b - a).Length() * (c - b).Length();
    // The cross product is both edge lengths times the sine of the turn at b, so scaling by the
    // lengths makes the limit an angle of about 1e-6 radians at any polygon size. A path that
    // doubles straight back passes as well as a straight run.
    return std::fabs(cross) <= 1e-6f * scale;
}

// Requires a, b, c in counter-clockwise order; with the other winding an interior point gives
// three negative values and the answer is false.
bool PointInTriangle(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    // Boundary counts as inside so that touching corners block an ear.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

bool IsConvex(const std::vector<b2Vec2>& poly) {
    int n = static_cast<int>(poly.size());
    for (int i = 0; i < n; ++i) {
        const b2Vec2& a = poly[(i + n - 1) % n];
        const b2Vec2& b = poly[i];
        const b2Vec2& c = poly[(i + 1) % n];
        // Looks only at the turn at each corner, with a small allowance for rounding. A pentagram
        // also turns left at every corner and would pass, so self-crossing has to be tested
        // separately.
        if (Cross(a, b, c) < -1e-7f * (b - a).Length() * (c - b).Length()) {
            return false;
        }
    }
    return true;
}

// Removes repeated and collinear corners in place.
void Simplify(std::vector<b2Vec2>& poly) {
    bool changed = true;
    while (changed && poly.size() >= 3) {
        changed = false;
        int n = static_cast<int>(poly.size());
        for (int i = 0; i < n; ++i) {
            const b2Vec2& a = poly[(i + n - 1) % n];
            const b2Vec2& b = poly[i];
            const b2Vec2& c = poly[(i + 1) % n];
            // A corner is compared with the one before it, wrapping at index 0. After an erase the
            // references and n are stale and the neighbours may have become collinear, so the scan
            // starts over. The result can have fewer than three corners, which callers must check.
            if ((b - a).Length() < kWeldDistance || IsCollinear(a, b, c)) {
                poly.erase(poly.begin() + i);
                changed = true;
                break;
            }
        }
    }
}

bool ToPiece(const std::vector<b2Vec2>& poly, ConvexPiece& piece) {
    if (poly.size() < 3 || poly.size() > b2_maxPolygonVertices) {
        return false;
    }
    // The area is signed, so a clockwise loop is refused along with slivers. On failure `piece` is
    // left untouched.
    if (SignedArea(poly.data(), static_cast<int>(poly.size())) < kMinPieceArea) {
        return false;
    }
    piece.count = static_cast<int>(poly.size());
    for (int i = 0; i < piece.count; ++i) {
        piece.vertices[i] = poly[i];
    }
    return true;
}

// Joins two counter-clockwise polygons that share the edge a->b in `first`
// (b->a in `second`). Returns false when they share no edge.
bool MergeAcrossSharedEdge(const std::vector<int>& first, const std::vector<int>& second, std::vector<int>& merged) {
    int n1 = static_cast<int>(first.size());
    int n2 = static_cast<int>(second.size());
    for (int i = 0; i < n1; ++i) {
        int a = first[i];
        int b = first[(i + 1) % n1];
        for (int j = 0; j < n2; ++j) {
            // Neighbours with the same winding run along their common edge in opposite directions.
            // For first {0,1,2} and second {0,2,3} the match is 2->0 against 0->2: the walk gives
            // 0,1,2 from first, then 3 from second, so {0,1,2,3}.
            if (second[j] == b && second[(j + 1) % n2] == a) {
                merged.clear();
                // Walk first from b around to a, then second from a (exclusive) to b (exclusive).
                for (int k = 0; k < n1; ++k) {
                    merged.push_back(first[(i + 1 + k) % n1]);
                }
                for (int k = 2; k < n2; ++k) {
                    merged.push_back(second[(j + k) % n2]);
                }
                return true;
            }
        }
    }
    return false;
}

bool SegmentsCross(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c, const b2Vec2& d) {
    float d1 = Cross(c, d, a);
    float d2 = Cross(c, d, b);
    float d3 = Cross(a, b, c);
    float d4 = Cross(a, b, d);
    // Each segment's ends must lie strictly on opposite sides of the other. Segments that merely
    // touch, or overlap along one line, give a zero and do not count as crossing.
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) && ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

bool CrossesItself(const std::vector<b2Vec2>& poly) {
    int n = static_cast<int>(poly.size());
    for (int i = 0; i < n; ++i) {
        // Edge i+1 shares a corner with edge i, so the comparison starts two edges on.
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue; // neighbours through the closing corner
            }
            if (SegmentsCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

float SignedArea(const b2Vec2* points, int count) {
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % count];
        // Shoelace sum: for the unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0,
        // which halve to an area of 1.
        area += a.x * b.y - b.x * a.y;
    }
    return 0.5f * area;
}

bool DecomposePolygon(const b2Vec2* points, int count, std::vector<ConvexPiece>& pieces, std::string& error) {
    pieces.clear();
    // A negative count is treated as an empty outline and fails the size check below. `error` is
    // written on every failing path and left as it was on success.
    std::vector<b2Vec2> poly(points, points + (count > 0 ? count : 0));
    Simplify(poly);
    if (poly.size() < 3) {
        error = "polygon needs at least 3 distinct, non-collinear points";
        return false;
    }
    float area = SignedArea(poly.data(), static_cast<int>(poly.size()));
    if (std::fabs(area) < kMinPieceArea) {
        error = "polygon has no area";
        return false;
    }
    // From here on a positive Cross must mean a convex corner, so a clockwise outline is reversed.
    if (area < 0.0f) {
        std::vector<b2Vec2> reversed(poly.rbegin(), poly.rend());
        poly.swap(reversed);
    }

    bool crossing = CrossesItself(poly);
    ConvexPiece single;
    // A convex outline with more than eight corners is refused by ToPiece and goes on to the
    // clipping below.
    if (!crossing && IsConvex(poly) && ToPiece(poly, single)) {
        pieces.push_back(single);
        return true;
    }

    // Ear clipping over indices into `poly`.
    std::vector<int> remaining(poly.size());
    for (size_t i = 0; i < poly.size(); ++i) {
        remaining[i] = static_cast<int>(i);
    }
    std::vector<std::vector<int>> parts;
    bool complete = true;
    // Each pass cuts off one corner whose triangle holds no other outline corner, so n corners
    // yield n-2 triangles when every pass succeeds.
    while (remaining.size() > 3) {
        int n = static_cast<int>(remaining.size());
        bool clipped = false;
        for (int i = 0; i < n && !clipped; ++i) {
            int ia = remaining[(i + n - 1) % n];
            int ib = remaining[i];
            int ic = remaining[(i + 1) % n];
            const b2Vec2& a = poly[ia];
            const b2Vec2& b = poly[ib];
            const b2Vec2& c = poly[ic];
            if (Cross(a, b, c) <= 0.0f) {
                continue; // reflex or flat corner: not an ear
            }
            bool blocked = false;
            for (int k = 0; k < n && !blocked; ++k) {
                int ik = remaining[k];
                if (ik == ia || ik == ib || ik == ic) {
                    continue;
                }
                const b2Vec2& p = poly[ik];
                // A corner at the same position as a triangle corner is ignored. Since the
                // triangle's boundary counts as inside, an outline that touches itself at a point
                // would otherwise block its own ears.
                if ((p - a).Length() < kWeldDistance || (p - b).Length() < kWeldDistance || (p - c).Length() < kWeldDistance) {
                    continue;
                }
                blocked = PointInTriangle(p, a, b, c);
            }
            if (!blocked) {
                parts.push_back({ia, ib, ic});
                remaining.erase(remaining.begin() + i);
                clipped = true;
            }
        }
        if (!clipped) {
            complete = false;
            error = "polygon outline crosses itself; only part of it was made solid";
            break;
        }
    }
    if (complete && remaining.size() == 3) {
        parts.push_back(remaining);
    }

    // Greedy merge: keep joining neighbours while the union stays convex and small.
    std::vector<int> merged;
    std::vector<b2Vec2> shape;
    bool mergedAny = true;
    while (mergedAny) {
        mergedAny = false;
        for (size_t i = 0; i < parts.size() && !mergedAny; ++i) {
            for (size_t j = i + 1; j < parts.size() && !mergedAny; ++j) {
                // The two shared corners are counted once in the union: 5 + 5 - 2 = 8 still fits,
                // 6 + 5 - 2 = 9 does not.
                if (parts[i].size() + parts[j].size() - 2 > b2_maxPolygonVertices) {
                    continue;
                }
                if (!MergeAcrossSharedEdge(parts[i], parts[j], merged)) {
                    continue;
                }
                shape.clear();
                for (int index : merged) {
                    shape.push_back(poly[index]);
                }
                if (IsConvex(shape)) {
                    parts[i] = merged;
                    // j is greater than i, so erasing it leaves parts[i] in place. The search then
                    // restarts, and it must end because every merge removes one part.
                    parts.erase(parts.begin() + static_cast<long>(j));
                    mergedAny = true;
                }
            }
        }
    }

    for (const std::vector<int>& part : parts) {
        shape.clear();
        for (int index : part) {
            shape.push_back(poly[index]);
        }
        // Merging can leave corners in the middle of a straight side, so each part is cleaned
        // again. Parts that end up too thin are dropped without an error as long as another piece
        // remains.
        Simplify(shape);
        ConvexPiece piece;
        if (ToPiece(shape, piece)) {
            pieces.push_back(piece);
        }
    }
    // Clipping may run to the end even on a crossing outline, so the earlier test decides the
    // answer here; the pieces found stay in the output.
    if (crossing) {
        error = "polygon outline crosses itself; only part of it was made solid";
        return false;
    }
    if (pieces.empty() && complete) {
        error = "polygon has no area";
        return false;
    }
    return complete;
}

} // namespace engine
