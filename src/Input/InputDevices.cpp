#include "Input/InputDevices.hpp"

void InitInputDevices() {}

void ProcessInputDevices() {}

#if KOBU_LEGACY
void Legacy::ProcessInput()
{
    ProcessInputDevices();
}
#endif
