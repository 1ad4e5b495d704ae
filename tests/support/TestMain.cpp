// Test entry: every test program runs in a scratch working directory of its own,
// because the engine reads and writes Settings.ini, log.txt and saves in its working directory.

#include <gtest/gtest.h>

#include "support/TempDir.hpp"

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    TempDir scratch("kobu-tests");
    return RUN_ALL_TESTS();
}
