#include <gtest/gtest.h>

#include "engine/platform/HeadlessEngine.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

// The temporary pool hands a released picture out again for the same size and kind, never one in
// use, and frees what nobody asked for during kTemporaryFramesToLive frames. Works headless: GL
// objects are only made on first use with a context.
TEST(RenderTexturePool, ReusesReleasedPicturesAndFreesStaleOnes) {
  HeadlessEngine engine;
  RenderTexture* a = RenderTexture::GetTemporary(320, 180, 24);
  RenderTexture* b = RenderTexture::GetTemporary(320, 180, 24);
  EXPECT_NE(a, b);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 2);
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderTexture::GetTemporary(320, 180, 24), a);
  // Another size, depth or format is another picture.
  RenderTexture::ReleaseTemporary(a);
  RenderTexture* taller = RenderTexture::GetTemporary(320, 181, 24);
  RenderTexture* noDepth = RenderTexture::GetTemporary(320, 180, 0);
  RenderTexture* half = RenderTexture::GetTemporary(320, 180, 24, RenderTextureFormat::ARGBHalf);
  EXPECT_NE(taller, a);
  EXPECT_NE(noDepth, a);
  EXPECT_NE(half, a);
  EXPECT_EQ(RenderTexture::temporaryPoolSize(), 5);
  EXPECT_FALSE(a->IsCreated());  // no context: nothing made on the GPU

  // Keep using `b` every frame; the others stay released and go stale.
  RenderTexture::ReleaseTemporary(b);
  for (int i = 0; i < RenderTexture::kTemporaryFramesToLive + 2; ++i) {
    RenderTexture* again = RenderTexture::GetTemporary(320, 180, 24);
    RenderTexture::ReleaseTemporary(again);
    engine.Step(1);
    RenderTexture::CollectTemporaries();
  }
  // The three odd ones were never released, so they are kept; of the two equal ones one is reused.
  EXPECT_EQ(RenderTexture::temporaryPoolSize(), 4);
  for (RenderTexture* t : {taller, noDepth, half}) RenderTexture::ReleaseTemporary(t);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST(RenderTexture, SizesAndDepthBitsAreNormalised) {
  struct Case {
    int width, height, depthBits;
    int expectedWidth, expectedHeight, expectedDepth;
  };
  const Case cases[] = {
      {426, 240, 8, 426, 240, 16},   // the smallest depth buffer GL has
      {0, -3, 0, 1, 1, 0},           // never an empty picture
      {64, 64, 24, 64, 64, 24},
      {64, 64, 32, 64, 64, 24},
  };
  for (const Case& c : cases) {
    RenderTexture t(c.width, c.height, c.depthBits);
    EXPECT_EQ(t.width(), c.expectedWidth);
    EXPECT_EQ(t.height(), c.expectedHeight);
    EXPECT_EQ(t.depthBits(), c.expectedDepth);
  }
  RenderTexture t(10, 10, 16);
  t.Resize(0, 20);
  EXPECT_EQ(t.width(), 1);
  EXPECT_EQ(t.height(), 20);
}
