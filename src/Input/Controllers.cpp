/*
 * Storage for the controller, stick, trigger and touch records, all zeroed at start.
 */
#include "Input/Controllers.hpp"

ControllerState controllers[5] = {};
AnalogStickState stickL[5] = {};
AnalogStickState stickR[5] = {};
TriggerState triggerL[5] = {};
TriggerState triggerR[5] = {};
TouchStates touchStates = {};
