#pragma once
// Names and paths inside the mods folder.

#include <string>
#include <vector>

// True when name is one plain path component: not empty, not "." or "..", without "/" or "\".
// Names that mod data gives for folders and files inside a mod must be plain.
bool IsPlainComponent(const std::string &name);

// The path of an existing file as the file system spells it: the path itself when it is there,
// else the one that equals it letter case aside; empty when neither exists.
std::string FindFileNoCase(const std::string &path);

// The path to create or replace a file at: an existing file's spelling letter case aside, else
// the path as given.
std::string FileToWrite(const std::string &path);

// True when the path names a folder (or a link to one: the mods folder and a mod's own folder
// may be links; the walks inside them never follow one).
bool IsFolder(const std::string &path);

// The pieces of a comma-separated list, each without white space at either end.
std::vector<std::string> SplitModNameList(const std::string &text);

// The text without white space at either end.
std::string TrimSpaces(const std::string &text);
