/*
 * Rand must repeat the classic C library sequence from seed one, and reseeding restarts it.
 */
#include <base/CCrtRand.h>

#include <gtest/gtest.h>

TEST(CCrtRand, ClassicSequenceFromSeedOne)
{
    CCrtRand::Seed(1);
    for (int expected : {41, 18467, 6334, 26500, 19169})
        EXPECT_EQ(CCrtRand::Rand(), expected);
    CCrtRand::Seed(1);
    EXPECT_EQ(CCrtRand::Rand(), 41);
}
