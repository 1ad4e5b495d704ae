// Not drawn yet: the screen returns to the main screen.

#include "Dev/DevMenuCommon.hpp"

void DevMenuOptions() { DevShowScreen(DevMenuMain, 0); }
void DevMenuVideo() { DevShowScreen(DevMenuMain, 0); }
