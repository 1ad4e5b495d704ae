/*
 * Provides the small helpers the generation 4 natives share for reading their arguments and
 * writing results.
 */
#include "Legacy/World/NativeArguments.hpp"

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/TextMenus.hpp"

namespace Legacy {

// The test compares addresses, not contents.
const char *NativeText(void *second) { return second && second == v4::scriptText ? v4::scriptText : nullptr; }

void SetNativeResult(int32_t value) { v4::scriptEng.checkResult = value; }

void AppendNativeMenuRow(int32_t menu, const char *text, uint8_t highlight)
{
    TextMenu *target = GetTextMenu(menu);
    if (!target || !text || target->rowCount >= TEXTENTRY_COUNT)
        return;
    const uint16_t row = target->rowCount;
    AddTextMenuEntry(target, text);
    // The highlight is written only if AddTextMenuEntry actually added a row at the index recorded
    // before the call.
    if (target->rowCount > row)
        target->entryHighlight[row] = highlight;
}

} // namespace Legacy
