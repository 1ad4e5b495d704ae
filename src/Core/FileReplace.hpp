#pragma once
// Replacing a file whole (BeginFileReplacement, FinishFileReplacement) lives with the other
// whole-file writes.

#include "Core/WholeFile.hpp"
