// Not drawn yet: the screen returns to the main screen.

#include "Dev/DevMenuCommon.hpp"

void DevMenuInput() { DevShowScreen(DevMenuMain, 0); }
void DevMenuKeyBinding() { DevShowScreen(DevMenuMain, 0); }
