// Not drawn yet: the screen returns to the main screen.

#include "Dev/DevMenuCommon.hpp"

void DevMenuDebugFlags() { DevShowScreen(DevMenuMain, 0); }
