// The statements generation 4 added: static tables, the stage folder test, Abs, native functions,
// the object range, entity values and copies, Print, camera proximity, screens and input devices.

#include <climits>
#include <cstdlib>
#include <cstring>

#include "Core/EngineCore.hpp"
#include "Core/Log.hpp"
#include "Graphics/RenderDevice.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Input/InputSlots.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/StatementsShared.hpp"
#include "Legacy/Script/StatementsV4.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/NativeFunctions.hpp"
#include "Legacy/World/ScreenValues.hpp"

namespace Legacy::v4 {

namespace {

constexpr int32_t EntityValueCount = 48;
constexpr int32_t CameraCount = 2;

// The code position of entry `index` of the table whose count word is at `table`, or -1 when the
// index lies outside the table (or the table outside the code).
int32_t TableEntry(int32_t table, int32_t index)
{
    if ((uint32_t)table >= (uint32_t)ScriptCodeSize || index < 0 || index >= scriptCode[table])
        return -1;
    const int64_t at = (int64_t)table + 1 + index;
    return at < ScriptCodeSize ? (int32_t)at : -1;
}

// Letters equal when they are equal or differ by 32.
bool FolderCharsEqual(char a, char b) { return a == b || a - b == 32 || b - a == 32; }

// The text equals the stage folder's name, or its last characters when the name is longer.
bool IsCurrentStageFolder(const char *text)
{
    const size_t folderLength = strnlen(stageFolder, sizeof(stageFolder));
    const size_t textLength = strlen(text);
    if (textLength > folderLength)
        return false;
    const char *tail = stageFolder + (folderLength - textLength);
    for (size_t c = 0; c < textLength; ++c)
        if (!FolderCharsEqual(tail[c], text[c]))
            return false;
    return true;
}

// Natives always get four valid addresses (operand slots); the second carries the text when the
// statement fetched a non-empty one.
void CallNative(int32_t id, int32_t *first, bool textSecond)
{
    if ((uint32_t)id >= (uint32_t)NATIVE_FUNCTION_MAX || !nativeFunctions[id])
        return;
    int32_t *op = scriptEng.operands;
    void *second = textSecond ? (void *)scriptText : (void *)&op[2];
    nativeFunctions[id](first, second, &op[3], &op[4]);
}

void SetObjectRange(int32_t width)
{
    const int32_t offset = (width >> 1) - screenCenterX;
    objectBorderX1 = offset + 128;
    objectBorderX2 = width - offset + 128;
    objectBorderX3 = offset + 32;
    objectBorderX4 = width - offset + 32;
}

// CopyObject (dst, src, count): whole records in increasing order, only when both ranges lie
// within the slots.
void CopyObject(const int32_t *op)
{
    const int64_t to = op[0];
    const int64_t from = op[1];
    const int64_t count = op[2];
    if (count < 0 || to < 0 || from < 0 || to + count > OBJECT_COUNT || from + count > OBJECT_COUNT)
        return;
    for (int64_t k = 0; k < count; ++k)
        entityList4[to + k] = entityList4[from + k];
}

// Print (value, isInt, newLine): the number or the statement's text without a line end of its own.
void Print(const int32_t *op)
{
    engineCore.logLineBreak = false;
    if (op[1])
        PrintLog(LogNormal, "%d", op[0]);
    else
        PrintLog(LogNormal, "%s", scriptText);
    if (op[2])
        PrintLog(LogNormal, "%s", "\n");
    engineCore.logLineBreak = true;
}

// True when the distance lies strictly inside the range.
bool Within(int32_t a, int32_t b, int32_t range) { return llabs((int64_t)a - b) < range; }

int32_t CameraProximity(const int32_t *op)
{
    const int32_t cameraCount = videoSettings.screenCount < CameraCount ? videoSettings.screenCount : CameraCount;
    for (int32_t c = 0; c < cameraCount; ++c) {
        const Camera &camera = cameras[c];
        bool near;
        if (op[2] < 1)
            near = op[3] >= 1 && Within(op[1], camera.ypos, op[3]);
        else if (op[3] < 1)
            near = Within(op[0], camera.xpos, op[2]);
        else
            near = Within(op[0], camera.xpos, op[2]) && Within(op[1], camera.ypos, op[3]);
        if (near)
            return 1;
    }
    return 0;
}

bool ValidInputSlot(int32_t slot) { return slot >= 1 && slot <= InputSlotCount; }

} // namespace

bool RunAddedStatement(int32_t opcode)
{
    int32_t *op = scriptEng.operands;
    switch (opcode) {
        case OpGetTableValue:
            if (const int32_t at = TableEntry(op[2], op[1]); at >= 0)
                op[0] = scriptCode[at];
            return true;
        case OpSetTableValue:
            if (const int32_t at = TableEntry(op[2], op[1]); at >= 0 && scriptCode[at] != op[0]) {
                scriptCode[at] = op[0];
                NoteScriptCodeWrite(4, at);
            }
            return true;
        case OpCheckCurrentStageFolder: scriptEng.checkResult = IsCurrentStageFolder(scriptText); return true;
        case OpAbs:
            if (op[0] < 0 && op[0] != INT_MIN)
                op[0] = -op[0];
            return true;
        case OpCallNativeFunction: CallNative(op[0], &op[1], false); return true;
        case OpCallNativeFunction2:
            if (scriptText[0])
                CallNative(op[0], &op[2], true);
            else
                CallNative(op[0], &op[1], false);
            return true;
        case OpCallNativeFunction4: CallNative(op[0], &op[1], scriptText[0] != 0); return true;
        case OpSetObjectRange: SetObjectRange(op[0]); return true;
        case OpGetObjectValue:
            if (const Entity *entity = GetEntity(op[2]); entity && (uint32_t)op[1] < (uint32_t)EntityValueCount)
                op[0] = entity->values[op[1]];
            return true;
        case OpSetObjectValue:
            if (Entity *entity = GetEntity(op[2]); entity && (uint32_t)op[1] < (uint32_t)EntityValueCount)
                entity->values[op[1]] = op[0];
            return true;
        case OpCopyObject: CopyObject(op); return true;
        case OpPrint: Print(op); return true;
        case OpCheckCameraProximity: scriptEng.checkResult = CameraProximity(op); return true;
        case OpSetScreenCount: SetVideoSetting(VideoSettingScreenCount, op[0]); return true;
        case OpSetScreenVertices:
            SetScreenVertices((uint8_t)op[0], (uint8_t)op[1], (uint8_t)op[2], (uint8_t)op[3], (uint8_t)op[4]);
            return true;
        case OpGetInputDeviceID:
            op[0] = ValidInputSlot(op[1]) ? (int32_t)GetInputDeviceID((uint8_t)op[1]) : 0;
            return true;
        case OpGetFilteredInputDeviceID:
            // The device with the smallest count is the answer within the limit and past it alike.
            op[0] = (int32_t)GetFilteredInputDeviceID(op[1] == 1 ? 1 : 0, op[2] >= 1, op[3]);
            return true;
        case OpGetInputDeviceType: op[0] = GetInputDeviceType((uint32_t)op[1]); return true;
        case OpIsInputDeviceAssigned: scriptEng.checkResult = IsInputDeviceAssigned((uint32_t)op[0]); return true;
        case OpAssignInputSlotToDevice:
            if (ValidInputSlot(op[0]))
                AssignInputSlotToDevice((uint8_t)op[0], (uint32_t)op[1]);
            return true;
        case OpIsInputSlotAssigned:
            scriptEng.checkResult = ValidInputSlot(op[0]) && IsInputSlotAssigned((uint8_t)op[0]);
            return true;
        case OpResetInputSlotAssignments: ResetInputSlotAssignments(); return true;
        default: return false;
    }
}

} // namespace Legacy::v4
