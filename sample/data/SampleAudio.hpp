#pragma once
// The sample game's sounds: a beep ("Data/SoundFX/Beep.wav") and a short looping tune
// ("Data/Music/Theme.ogg", encoded here with libvorbisenc).

#include <string>

// Writes both under <root>Data/; false (with a line on standard error) when a file cannot be written.
bool WriteSampleAudio(const std::string &root);
