// The 3D floor and 3D sky layer renderers: a perspective projection of the layer's tile map into
// screen lines 132-239. Both are one routine; what the sky does differently lives in the template
// parameter's constants of DrawPerspectiveLayer.

#include "Legacy/World/FrameDraw.hpp"
#include "Legacy/World/LayerDraw.hpp"
#include "Legacy/World/LayerDrawCommon.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/TrigTables.hpp"

namespace Legacy {

namespace {

constexpr int32_t FloorFirstLine = 132;

// Samples the layer at 20.12 position (x, z): the palette index there, 0 when transparent or
// outside the layer and the tile map.
inline uint8_t SampleFloor(const TileLayer &layer, int32_t x, int32_t z, uint8_t plane)
{
    const int32_t px = x >> 12;
    const int32_t pz = z >> 12;
    if (px < 0 || px >= layer.XSize * 128 || pz < 0 || pz >= layer.YSize * 128)
        return 0;
    const int32_t cellX = x >> 16;
    const int32_t cellZ = z >> 16;
    if (cellX >= FLOOR_MAP_SIZE || cellZ >= FLOOR_MAP_SIZE)
        return 0;
    const int32_t tile = floorTileMap3D[cellZ * FLOOR_MAP_SIZE + cellX];
    if (tile < 0 || tile >= CHUNK_TILE_COUNT || chunkTiles.visualPlane[tile] != plane)
        return 0;
    const uint8_t direction = chunkTiles.direction[tile];
    int32_t u = px & 15;
    int32_t v = pz & 15;
    if (direction & 1)
        u = 15 - u;
    if (direction & 2)
        v = 15 - v;
    return TilePixels(tile)[u + 16 * v];
}

// One screen line of pitch pixels from (x, z), Samples samples a pixel; the last sample of a pixel
// that is not transparent is drawn. Kept out of line so the pixel loop has the registers to itself.
template <int32_t Samples>
[[gnu::noinline]] void DrawSpan(uint16_t *dst, int32_t pitch, const uint16_t *bank, const TileLayer &layer,
                                uint8_t plane, int32_t x, int32_t z, int32_t stepX, int32_t stepZ)
{
    for (uint16_t *const end = dst + pitch; dst < end; ++dst) {
        for (int32_t sample = 0; sample < Samples; ++sample) {
            const uint8_t index = SampleFloor(layer, x, z, plane);
            if (index)
                *dst = bank[index];
            x += stepX;
            z += stepZ;
        }
    }
}

// One perspective renderer for both layers; the differences are compile-time constants. The floor
// draws rows 4-111 onto screen lines 132-239, one sample a pixel; the sky draws rows 8-223, two to a
// screen line and two samples a pixel at half the step, centred on the line size instead of the
// screen centre.
template <bool Sky>
void DrawPerspectiveLayer(int32_t slot)
{
    constexpr int32_t FirstRow = Sky ? 8 : 4;
    constexpr int32_t EndRow = Sky ? 224 : 112;
    constexpr int32_t RowScale = Sky ? 256 : 512;
    constexpr int32_t StepShift = Sky ? 9 : 8;
    constexpr int32_t Samples = Sky ? 2 : 1; // samples a pixel

    int32_t id = 0;
    const TileLayer *found = DrawableLayer(slot, &id);
    if (!found)
        return;
    const TileLayer &layer = *found;
    const int32_t angle = layer.Angle & (TRIG_TABLE_SIZE - 1);
    const int32_t sine = sinTable[angle];
    const int32_t cosine = cosTable[angle];
    const int32_t pitch = FramePitch();
    const uint8_t plane = SlotPlane(slot);
    const uint16_t *bank = palettes.active;
    for (int32_t i = FirstRow; i < EndRow; ++i) {
        const int32_t line = FloorFirstLine + (i - FirstRow) / 2;
        if (!(i & 1))
            bank = UseLineBank(line);
        const int32_t m = layer.YPos / (i * RowScale);
        const int32_t s = m * sine;
        const int32_t c = m * cosine;
        const int32_t stepX = (-c) >> StepShift;
        const int32_t stepZ = s >> StepShift;
        const int32_t centre = Sky ? lineSize : screenCenterX;
        const int32_t x = ((3 * s) >> 2) - stepX * centre + (layer.XPos >> 4);
        const int32_t z = ((3 * c) >> 2) - stepZ * centre + (layer.ZPos >> 4);
        DrawSpan<Samples>(FrameLine(Sky ? line : i + 128, pitch), pitch, bank, layer, plane, x, z, stepX, stepZ);
    }
}

} // namespace

void Draw3DFloorLayer(int32_t slot) { DrawPerspectiveLayer<false>(slot); }

void Draw3DSkyLayer(int32_t slot) { DrawPerspectiveLayer<true>(slot); }

} // namespace Legacy
