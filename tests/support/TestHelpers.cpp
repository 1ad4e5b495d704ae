/*
 * Keeps a table from names to helper functions that static registration objects fill in.
 * RunTestHelper looks at a "--test-helper <name>" command line before gtest starts.
 */
#include "support/TestHelpers.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>

namespace {

std::map<std::string, TestHelper> &Helpers()
{
    // A function-local static exists before its first use, even when that use comes from another
    // file's static initialisation.
    static std::map<std::string, TestHelper> helpers;
    return helpers;
}

} // namespace

TestHelperRegistration::TestHelperRegistration(const char *name, TestHelper helper)
{
    // Registering a name again replaces the earlier helper.
    Helpers()[name] = helper;
}

int RunTestHelper(int argc, char **argv)
{
    if (argc < 3 || strcmp(argv[1], "--test-helper") != 0)
        return -1;
    const auto found = Helpers().find(argv[2]);
    if (found == Helpers().end()) {
        fprintf(stderr, "no test helper named %s\n", argv[2]);
        return 127;
    }
    return found->second(argc - 3, argv + 3);
}

std::string TestProgramPath()
{
    char path[4096];
    // readlink does not add a terminator, so the length it returns bounds the string. A failure
    // gives an empty path.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, (size_t)length) : std::string();
}
