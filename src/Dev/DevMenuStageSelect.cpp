// Not drawn yet: the screen returns to the main screen.

#include "Dev/DevMenuCommon.hpp"

void DevMenuStageCategory() { DevShowScreen(DevMenuMain, 0); }
void DevMenuStageScene() { DevShowScreen(DevMenuMain, 0); }
#if KOBU_LEGACY
void DevMenuPlayerSelect() { DevShowScreen(DevMenuMain, 0); }
#endif
