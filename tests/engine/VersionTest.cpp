/*
 * Pins the exact version text, so a version change must edit it too.
 */
#include <gtest/gtest.h>

#include "engine/base/Version.h"

TEST(Version, IsSemantic) { EXPECT_STREQ(engine::VersionString(), "0.1.0"); }
