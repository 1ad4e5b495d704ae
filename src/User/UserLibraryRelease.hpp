#pragma once
// What the user services let go of when libraries (mods' logic and what they brought with them)
// are released.

#include <vector>

#include "Platform/Library.hpp"

// The objects were released. Pending work that came from their code, or whose callback or load
// buffer lies in them, never calls back and never fills a buffer: user-file requests, user-table
// loads and saves, score reports. It is still carried out when due, saves writing the bytes they
// took when they were queued; the game's own work is not touched. Must run before the next frame
// carries out any request.
void ReleaseUserWorkOf(const std::vector<Platform::LoadedObject> &released);
