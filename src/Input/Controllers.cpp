#include "Input/Controllers.hpp"

ControllerState controllers[5] = {};
