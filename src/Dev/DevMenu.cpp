#include "Dev/DevMenu.hpp"

void (*DevMenuState)() = nullptr;

void DevMenuMain() {}
