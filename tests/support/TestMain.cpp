// Test entry: every test program runs in a scratch working directory of its own,
// because the engine reads and writes Settings.ini, log.txt and saves in its working directory.
// Run with "--test-helper <name>" it is one of the helper programs some tests start instead
// (support/TestHelpers.hpp).

#include <gtest/gtest.h>

#include "support/TempDir.hpp"
#include "support/TestHelpers.hpp"

int main(int argc, char **argv)
{
    const int helperStatus = RunTestHelper(argc, argv);
    if (helperStatus >= 0)
        return helperStatus;
    testing::InitGoogleTest(&argc, argv);
    TempDir scratch("kobu-tests");
    return RUN_ALL_TESTS();
}
