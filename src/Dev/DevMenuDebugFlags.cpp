// The debug-flags screen: every registered debug value with its current value, changed in place
// with left and right.

#include <cstring>

#include "Dev/DebugValues.hpp"
#include "Dev/DevMenuCommon.hpp"
#include "Graphics/DevText.hpp"
#include "Input/Controllers.hpp"

namespace {

// Bytes behind a value; anything but 2 or 4 is read and written as one byte.
int32_t ValueSize(const DebugVariable &variable)
{
    return variable.size == 2 || variable.size == 4 ? variable.size : 1;
}

uint32_t ReadRaw(const DebugVariable &variable)
{
    switch (ValueSize(variable)) {
        case 2: {
            uint16_t value;
            memcpy(&value, variable.value, sizeof(value));
            return value;
        }
        case 4: {
            uint32_t value;
            memcpy(&value, variable.value, sizeof(value));
            return value;
        }
        default: return *(const uint8_t *)variable.value;
    }
}

void WriteRaw(const DebugVariable &variable, uint32_t raw)
{
    switch (ValueSize(variable)) {
        case 2: {
            const uint16_t value = (uint16_t)raw;
            memcpy(variable.value, &value, sizeof(value));
            break;
        }
        case 4: memcpy(variable.value, &raw, sizeof(raw)); break;
        default: *(uint8_t *)variable.value = (uint8_t)raw; break;
    }
}

// The low bytes of raw as a signed number of the variable's size.
int32_t AsSigned(const DebugVariable &variable, uint32_t raw)
{
    switch (ValueSize(variable)) {
        case 2: return (int16_t)(uint16_t)raw;
        case 4: return (int32_t)raw;
        default: return (int8_t)(uint8_t)raw;
    }
}

// Unsigned: a blank and two hex digits per byte. Signed: a minus sign when the sign bit is set
// (else a blank), then the digits with the sign bit cleared.
void FormatValue(const DebugVariable &variable, char *text)
{
    static const char Digits[] = "0123456789ABCDEF";
    const int32_t size = ValueSize(variable);
    uint32_t raw = ReadRaw(variable);
    text[0] = ' ';
    if (variable.kind == DebugValueSigned) {
        const uint32_t signBit = 1u << (size * 8 - 1);
        if (raw & signBit)
            text[0] = '-';
        raw &= ~signBit;
    }
    const int32_t digits = size * 2;
    for (int32_t d = 0; d < digits; ++d)
        text[1 + d] = Digits[(raw >> (4 * (digits - 1 - d))) & 0xF];
    text[1 + digits] = 0;
}

// The values the list shows, never more than the table holds.
int32_t ListedValues()
{
    return debugValueCount < 0 ? 0 : debugValueCount > DebugValueCapacity ? DebugValueCapacity : debugValueCount;
}

void DrawDebugRow(int32_t row, int32_t y)
{
    const int32_t cx = DevCenterX();
    const uint32_t color = DevRowColor(devMenu.selection == row);
    if (row == ListedValues()) {
        DrawDevText("Back", cx, y, DevTextCenter, color);
        return;
    }

    const DebugVariable &variable = debugValues[row];
    char name[sizeof(variable.name) + 1];
    memcpy(name, variable.name, sizeof(variable.name));
    name[sizeof(variable.name)] = 0;
    DrawDevText(name, cx - 96, y, DevTextLeft, color);

    if (!variable.value) {
        DrawDevText("--------", cx + 96, y, DevTextRight, DevValueColor);
    }
    else if (variable.kind == DebugValueBool) {
        DrawDevText(ReadRaw(variable) ? "Y" : "N", cx + 96, y, DevTextCenter, DevValueColor);
    }
    else {
        char text[1 + 8 + 1];
        FormatValue(variable, text);
        DrawDevText(text, cx + 96, y, DevTextCenter, DevValueColor);
    }
}

void DrawDebugScreen()
{
    DrawDevScreenFrame("CONFIGURE DEBUG FLAGS");
    const int32_t cy = DevCenterY();
    for (int32_t i = 0; i < DevListRows; ++i) {
        const int32_t row = devMenu.scroll + i;
        if (row < 0 || row > ListedValues())
            continue;
        DrawDebugRow(row, cy - 28 + 8 * i);
    }
}

// One step of a value: a boolean toggles, a number moves by one while the result, read as a
// signed number of its size, stays within the variable's limits.
void StepValue(const DebugVariable &variable, int32_t direction)
{
    if (!variable.value)
        return;
    const uint32_t raw = ReadRaw(variable);
    if (variable.kind == DebugValueBool) {
        WriteRaw(variable, raw ? 0 : 1);
        return;
    }
    const uint32_t next = raw + (uint32_t)direction;
    const int32_t value = AsSigned(variable, next);
    if (direction < 0 ? value >= variable.min : value <= variable.max)
        WriteRaw(variable, next);
}

} // namespace

void DevMenuDebugFlags()
{
    DrawDebugScreen();

    const int32_t count = ListedValues();
    const bool onVariable = devMenu.selection >= 0 && devMenu.selection < count;
    DevMenuTouchInput(onVariable ? 1 : 0);
    DevMenuMoveList(count + 1);

    const int32_t selection = devMenu.selection;
    if (selection == count) {
        if (DevAcceptPressed()) {
            DevShowScreen(DevMenuOptions, 4);
            return;
        }
    }
    else if (selection >= 0 && selection < count) {
        const ControllerState &pad = controllers[0];
        if (pad.keyLeft.press)
            StepValue(debugValues[selection], -1);
        if (pad.keyRight.press)
            StepValue(debugValues[selection], 1);
    }

    if (DevBackPressed())
        DevShowScreen(DevMenuOptions, 4);
}
