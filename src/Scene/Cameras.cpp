/*
 * Keeps up to four cameras that follow target positions and answers whether a position or entity
 * lies in range of any of them. ClearCameras empties the table, AddCamera fills it in order,
 * UpdateCameras copies each target into its camera, and the on-screen queries then test against
 * those positions. All range arithmetic wraps in 32 bits instead of overflowing.
 */
#include "Scene/Cameras.hpp"

CameraInfo cameras[CAMERA_COUNT];
int32_t cameraCount = 0;

namespace {

// 32-bit signed arithmetic that wraps instead of overflowing.
int32_t Add32(int32_t a, int32_t b) { return (int32_t)((uint32_t)a + (uint32_t)b); }
// Negating INT32_MIN this way gives INT32_MIN back instead of undefined behaviour.
int32_t Abs32(int32_t value) { return value < 0 ? (int32_t)(0u - (uint32_t)value) : value; }
int32_t Distance32(int32_t a, int32_t b) { return Abs32((int32_t)((uint32_t)a - (uint32_t)b)); }

// cameraCount is writable from outside, so readers clamp it to 0..CAMERA_COUNT.
int32_t ActiveCameraCount()
{
    if (cameraCount < 0)
        return 0;
    return cameraCount < CAMERA_COUNT ? cameraCount : CAMERA_COUNT;
}

} // namespace

void ClearCameras() { cameraCount = 0; }

void AddCamera(Vector2 *target, int32_t offsetX, int32_t offsetY, bool32 worldRelative)
{
    if (cameraCount < 0)
        cameraCount = 0;
    // A fifth camera is dropped without notice.
    if (cameraCount >= CAMERA_COUNT)
        return;
    CameraInfo &camera = cameras[cameraCount++];
    camera.targetPos = target;
    camera.offset.x = offsetX;
    camera.offset.y = offsetY;
    camera.worldRelative = worldRelative;
}

void UpdateCameras()
{
    const int32_t count = ActiveCameraCount();
    for (int32_t c = 0; c < count; ++c) {
        CameraInfo &camera = cameras[c];
        if (!camera.targetPos)
            continue;
        if (camera.worldRelative) {
            camera.position = *camera.targetPos;
        }
        else {
            // Pixel targets become 16.16, so x = 100 gives 100 << 16 = 6553600.
            camera.position.x = (int32_t)((uint32_t)camera.targetPos->x << 16);
            camera.position.y = (int32_t)((uint32_t)camera.targetPos->y << 16);
        }
    }
}

bool CameraTestX(const CameraInfo &camera, int32_t x, int32_t rangeX)
{
    // Passes when the wrapped distance is at most the range plus the camera's half extent. For
    // example, x 0x100000 against camera 0x80000 is 0x80000 apart, which passes for range 0x40000
    // and offset 0x40000.
    return Distance32(x, camera.position.x) <= Add32(rangeX, camera.offset.x);
}

bool CameraTestY(const CameraInfo &camera, int32_t y, int32_t rangeY)
{
    return Distance32(y, camera.position.y) <= Add32(rangeY, camera.offset.y);
}

bool CameraTestRadius(const CameraInfo &camera, Vector2 position, int32_t rangeX)
{
    const int32_t dx = Distance32(position.x, camera.position.x) >> 16;
    const int32_t dy = Distance32(position.y, camera.position.y) >> 16;
    // The pixel distances are squared in unsigned arithmetic, so large ones wrap instead of
    // overflowing.
    const int32_t squared = (int32_t)((uint32_t)dx * (uint32_t)dx + (uint32_t)dy * (uint32_t)dy);
    return squared <= Add32(rangeX, camera.offset.x);
}

bool32 CheckPosOnScreen(Vector2 *position, Vector2 *range)
{
    if (!position || !range)
        return 0;
    const int32_t count = ActiveCameraCount();
    for (int32_t c = 0; c < count; ++c) {
        if (CameraTestX(cameras[c], position->x, range->x) && CameraTestY(cameras[c], position->y, range->y))
            return 1;
    }
    return 0;
}

bool32 CheckOnScreen(Entity *entity, Vector2 *range)
{
    if (!entity)
        return 0;
    // A null range falls back to the entity's own updateRange.
    return CheckPosOnScreen(&entity->position, range ? range : &entity->updateRange);
}
