#pragma once
// The font of the achievement notice: "Data/Sprites/UI/SmallFont.bin" and its sheet.

#include <string>

// Writes both files under root; false when one cannot be written.
bool WriteNoticeFont(const std::string &root);
