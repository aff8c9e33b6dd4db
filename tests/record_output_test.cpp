#include <gtest/gtest.h>

#include "common/record_output.hpp"

using namespace pile;

TEST(Smoke, Builds) { EXPECT_EQ(format_fixed(0.125, 5, 2), " 0.12"); }
