#pragma once
// Path helpers of the data-file layer: separators, containment checks and letter-case lookups.
// Game data names its files as on a file system that ignores letter case; this one does not.

#include <cstddef>

// Turns every "\" into "/".
void NormalizeSeparators(char *path);

// True when a data path stays inside the folder it is relative to: not absolute (no leading "/"
// or "\", no drive letter) and without a ".." component. Either separator counts.
bool IsContainedDataPath(const char *path);

// Finds the existing file or folder whose path equals path letter case aside, component by
// component (an exact component wins; of several others the first in byte order). With
// allowMissingLast the last component need not exist and is kept as given (a file to create).
// False when a component has no match or the result does not fit resolvedSize.
bool ResolvePathNoCase(const char *path, char *resolved, size_t resolvedSize, bool allowMissingLast);
