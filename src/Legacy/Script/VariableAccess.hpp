#pragma once
// The accessors of the script variables that both generations give the same meaning. Each
// generation's variable list (VariableListV3.inc, VariableListV4.inc) names one per slot, or
// AccessOwn when the slot is the generation's own (VariablesV3.cpp, VariablesV4.cpp); the accessors
// themselves live once, in ScriptVariables.cpp. An accessor only one generation uses (a button
// generation 3 does not have) still lives there, beside the others of its kind.

#include <cstdint>

namespace Legacy {

enum VariableAccess : uint8_t {
    AccessOwn, AccessTemp0, AccessTemp1, AccessTemp2, AccessTemp3, AccessTemp4, AccessTemp5, AccessTemp6, AccessTemp7,
    AccessCheckResult, AccessArrayPos0, AccessArrayPos1, AccessArrayPos2, AccessArrayPos3, AccessArrayPos4,
    AccessArrayPos5, AccessArrayPos6, AccessArrayPos7, AccessGlobal, AccessStageState, AccessStageTimeEnabled,
    AccessStageMilliSeconds, AccessStageSeconds, AccessStageMinutes, AccessStageActNum, AccessStagePauseEnabled,
    AccessStageListPos, AccessStageListSize, AccessStageNewXBoundary1, AccessStageNewXBoundary2,
    AccessStageNewYBoundary1, AccessStageNewYBoundary2, AccessStageXBoundary1, AccessStageXBoundary2,
    AccessStageYBoundary1, AccessStageYBoundary2, AccessStageDeformationData0, AccessStageDeformationData1,
    AccessStageDeformationData2, AccessStageDeformationData3, AccessStageWaterLevel, AccessStageActiveLayer,
    AccessStageMidPoint, AccessStagePlayerListPos, AccessStageDebugMode, AccessScreenCameraEnabled,
    AccessScreenCameraTarget, AccessScreenCameraStyle, AccessScreenAdjustCameraY, AccessScreenDrawListSize,
    AccessScreenCenterX, AccessScreenCenterY, AccessScreenXSize, AccessScreenYSize, AccessScreenShakeX,
    AccessScreenShakeY, AccessTouchDown, AccessTouchXPos, AccessTouchYPos, AccessMusicVolume, AccessMusicCurrentTrack,
    AccessKeyDownUp, AccessKeyDownDown, AccessKeyDownLeft, AccessKeyDownRight, AccessKeyDownButtonA,
    AccessKeyDownButtonB, AccessKeyDownButtonC, AccessKeyDownButtonX, AccessKeyDownButtonY, AccessKeyDownButtonZ,
    AccessKeyDownButtonL, AccessKeyDownButtonR, AccessKeyDownStart, AccessKeyDownSelect, AccessKeyPressUp,
    AccessKeyPressDown, AccessKeyPressLeft, AccessKeyPressRight, AccessKeyPressButtonA, AccessKeyPressButtonB,
    AccessKeyPressButtonC, AccessKeyPressButtonX, AccessKeyPressButtonY, AccessKeyPressButtonZ, AccessKeyPressButtonL,
    AccessKeyPressButtonR, AccessKeyPressStart, AccessKeyPressSelect, AccessMenu1Selection, AccessMenu2Selection,
    AccessTileLayerXSize, AccessTileLayerYSize, AccessTileLayerType, AccessTileLayerAngle, AccessTileLayerXPos,
    AccessTileLayerYPos, AccessTileLayerZPos, AccessTileLayerParallaxFactor, AccessTileLayerScrollSpeed,
    AccessTileLayerScrollPos, AccessTileLayerDeformationOffset, AccessTileLayerDeformationOffsetW,
    AccessHParallaxParallaxFactor, AccessHParallaxScrollSpeed, AccessHParallaxScrollPos,
    AccessVParallaxParallaxFactor, AccessVParallaxScrollSpeed, AccessVParallaxScrollPos, AccessScene3DVertexCount,
    AccessScene3DFaceCount, AccessScene3DProjectionX, AccessScene3DProjectionY, AccessVertexBufferX,
    AccessVertexBufferY, AccessVertexBufferZ, AccessVertexBufferU, AccessVertexBufferV, AccessFaceBufferA,
    AccessFaceBufferB, AccessFaceBufferC, AccessFaceBufferD, AccessFaceBufferFlag, AccessFaceBufferColor,
    AccessEngineState, AccessEngineLanguage, AccessEngineSfxVolume, AccessEngineBgmVolume, AccessEngineHapticsEnabled,
    AccessSaveRAM,
    AccessCount
};

// The accessor a generation's list gives variable `variable` (AccessOwn outside the list).
inline VariableAccess SlotAccess(const VariableAccess *list, int32_t count, int32_t variable)
{
    return (uint32_t)variable < (uint32_t)count ? list[variable] : AccessOwn;
}

} // namespace Legacy
