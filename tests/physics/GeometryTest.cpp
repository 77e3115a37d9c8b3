// Convex decomposition of polygon outlines.
#include <gtest/gtest.h>

#include "engine/physics/ConvexDecomposition.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// The areas are signed, so a clockwise piece would subtract from the sum and show up as a
// mismatch.
float PiecesArea(const std::vector<ConvexPiece>& pieces) {
    float area = 0.0f;
    for (const ConvexPiece& p : pieces) area += SignedArea(p.vertices, p.count);
    return area;
}

bool IsConvexCcw(const ConvexPiece& p) {
    for (int i = 0; i < p.count; ++i) {
        b2Vec2 a = p.vertices[i], b = p.vertices[(i + 1) % p.count], c = p.vertices[(i + 2) % p.count];
        // Takes the cross product of successive edges. A unit square run counter-clockwise gives 1
        // at each corner and a clockwise one gives -1; the small negative tolerance lets nearly
        // straight corners pass.
        if (b2Cross(b - a, c - b) < -1e-6f) return false;
    }
    return true;
}

struct OutlineCase {
    const char* name;
    std::vector<b2Vec2> points;
    // The area enclosed by the outline, positive whichever way the points run.
    float area;
    // An upper limit, not the exact count.
    int maxPieces;
};

class Decomposition : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Decomposition, CoversTheOutlineWithFewConvexBox2DPieces) {
    const OutlineCase& c = GetParam();
    std::vector<ConvexPiece> pieces;
    std::string error;
    ASSERT_TRUE(DecomposePolygon(c.points.data(), static_cast<int>(c.points.size()), pieces, error)) << error;
    // The tolerance scales with the outline: 0.008 for the comb with area 8.
    EXPECT_NEAR(PiecesArea(pieces), c.area, 1e-3f * c.area);
    EXPECT_LE(static_cast<int>(pieces.size()), c.maxPieces);
    for (const ConvexPiece& p : pieces) {
        EXPECT_GE(p.count, 3);
        // Box2D polygons hold at most 8 vertices by default.
        EXPECT_LE(p.count, 8);
        EXPECT_TRUE(IsConvexCcw(p));
    }
}

// Corners of a regular polygon on the unit circle, counter-clockwise from (1, 0). The last corner
// stops short of a full turn, so the first isn't repeated.
std::vector<b2Vec2> Circle(int corners) {
    std::vector<b2Vec2> points;
    for (int i = 0; i < corners; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        points.emplace_back(std::cos(a), std::sin(a));
    }
    return points;
}

// The comb is 5 by 2 minus two unit notches, so 8. The 16 corners enclose 8 * sin(22.5 degrees) =
// 3.0615, and two pieces of 8 corners could cover only 14 outline corners, so three are needed.
INSTANTIATE_TEST_SUITE_P(
    Physics, Decomposition,
    ::testing::Values(
        OutlineCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f, 1},
        OutlineCase{"SquareWithDuplicateAndCollinearCorners", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 1},
        OutlineCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f, 2},
        OutlineCase{"Comb", {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
                    8.0f, 5},
        OutlineCase{"SixteenCornerCircle", Circle(16), 3.0615f, 3}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

TEST(DecompositionErrors, DegenerateAndSelfCrossingOutlinesAreReported) {
    std::vector<ConvexPiece> pieces;
    std::string error;
    // Three points on one line enclose no area.
    std::vector<b2Vec2> line = {{0, 0}, {1, 0}, {2, 0}};
    EXPECT_FALSE(DecomposePolygon(line.data(), 3, pieces, error));
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(error.empty());

    // The first and third edges cross at (4/3, 2/3). The signed area is -2, so a check for zero
    // area alone wouldn't catch it.
    std::vector<b2Vec2> bowtie = {{0, 0}, {4, 2}, {4, 0}, {0, 1}};
    // Cleared so that the text found below comes from this call.
    error.clear();
    EXPECT_FALSE(DecomposePolygon(bowtie.data(), 4, pieces, error));
    EXPECT_NE(error.find("crosses itself"), std::string::npos);

    // An empty outline must be refused without reading the null pointer.
    EXPECT_FALSE(DecomposePolygon(nullptr, 0, pieces, error));
}

} // namespace
