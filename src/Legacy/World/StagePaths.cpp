#include "Legacy/World/StageFiles.hpp"

#include <cstdio>

#include "Core/Log.hpp"
#include "Legacy/Script/ScriptText.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLists.hpp"
#include "Scene/SceneInfo.hpp"

namespace Legacy {

bool GetStageFilePath(char *dest, int32_t size, const char *fileName)
{
    // A size of 0 or less returns before dest is touched.
    if (size <= 0)
        return false;
    dest[0] = 0;
    const SceneListEntry *stage = CurrentStage();
    if (!stage) {
        PrintLog(LogNormal, "WARNING: no stage at list position %d", (int32_t)sceneInfo.listPos);
        return false;
    }
    // %.16s bounds the fixed folder field; folder "Zone1" with "16x16Tiles.gif" gives
    // "Data/Stages/Zone1/16x16Tiles.gif".
    const int32_t length = snprintf(dest, (size_t)size, "Data/Stages/%.16s/%s", stage->folder, fileName);
    // A truncated path is emptied rather than left partly written.
    if (length < 0 || length >= size) {
        dest[0] = 0;
        return false;
    }
    return true;
}

bool OpenActFile(const char *extension, OpenFileState *file)
{
    const SceneListEntry *stage = CurrentStage();
    char path[0x100];
    char fileName[0x40];
    snprintf(fileName, sizeof(fileName), "Act%.8s%s", stage ? stage->id : "", extension);
    if (!GetStageFilePath(path, sizeof(path), fileName))
        return false;
    char id[sizeof(stage->id) + 1] = {};
    // The stage is non-null here, since GetStageFilePath succeeded; %.8s bounds the unterminated
    // id.
    snprintf(id, sizeof(id), "%.8s", stage->id);
    // The act number is whatever the parser made of the id, a number or not.
    ParseIntegerText(id, actNumber);
    return OpenFile(file, path, FileModeRead);
}

} // namespace Legacy
