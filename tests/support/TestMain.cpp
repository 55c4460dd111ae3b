// The main of every test binary: the tests read the game's resources from the source tree.

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    engine::FileUtils::getInstance()->setResourceRoot(REEFA_SOURCE_ROOT);
    return RUN_ALL_TESTS();
}
