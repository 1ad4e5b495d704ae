// Not drawn yet: the screen returns to the main screen.

#include "Dev/DevMenuCommon.hpp"

void DevMenuAudio() { DevShowScreen(DevMenuMain, 0); }
