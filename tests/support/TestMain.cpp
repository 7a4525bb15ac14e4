/*
 * Runs every test between CTestEnv setup and cleanup, returning gtest's result.
 */
#include "CTestEnv.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    CTestEnv::Init();
    int rc = RUN_ALL_TESTS();
    CTestEnv::Cleanup();
    return rc;
}
