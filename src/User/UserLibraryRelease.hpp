#pragma once
// What the user services let go of before a library (a mod's logic) is released.

#include "Platform/Library.hpp"

// Before the library is released: no pending user-file request keeps a callback or a buffer in
// its image, and no user table keeps a user callback there. The requests are still carried out
// when due, from and into their own copies of the data, reporting to nobody when their callback
// was the library's; the game's own requests are not touched. Queued score reports whose
// callback is the library's complete without it.
void ReleaseUserWorkInto(Platform::LibraryHandle library);
