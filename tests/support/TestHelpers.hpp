#pragma once
// Tests that need real program instances of their own run the test program again in a helper
// role: "<test program> --test-helper <name> <arguments>...". A test file registers its helpers by
// name; the test program's main runs the named helper instead of the tests.

#include <string>

// A helper gets its own arguments (those after its name) and returns the exit status.
using TestHelper = int (*)(int argc, char **argv);

struct TestHelperRegistration {
    TestHelperRegistration(const char *name, TestHelper helper);
};

// When the command line names a helper: runs it and gives its exit status (127 for a name no file
// registered). -1 when the command line is an ordinary test run.
int RunTestHelper(int argc, char **argv);

// The test program's own file, to run it again.
std::string TestProgramPath();
