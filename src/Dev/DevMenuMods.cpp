// Not drawn yet: the screen returns to the main screen.

#include "Dev/DevMenuCommon.hpp"

void DevMenuMods() { DevShowScreen(DevMenuMain, 0); }
