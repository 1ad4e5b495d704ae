#pragma once
// kobupack, the pack tool, as a function: its command line in, its lines out, its exit status back.

#include <cstdio>

// Runs kobupack with argv[1] to argv[argc - 1]: the listing goes to out, messages to err. Returns 0
// when done (warnings or not), 1 when the pack was not written or cannot work, 2 for a wrong command line.
int RunPackTool(int argc, const char *const *argv, FILE *out, FILE *err);
