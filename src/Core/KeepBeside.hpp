#pragma once
// A player's file that the engine could not read is never simply written over: before the first
// write over it, a copy is kept beside it under a name no file has ("<path>.bad", else
// "<path>.bad.2", "<path>.bad.3" ... up to ".bad.100"). "Settings.ini" and the mods'
// "modSettings.ini" go through here.

#include <string>

enum KeepBesideResult {
    KeptBeside,    // the copy is made and flushed to disk; its name is in *copy
    NothingToKeep, // there is no such file (any more)
    NotKept,       // the file cannot be read, or no copy can be written: it must not be written over
};

KeepBesideResult KeepFileBeside(const std::string &path, std::string *copy);
