// The legacy point sensors: the tile under a probe, the surface each search direction reads from its
// masks by the tile's mirroring, the ground searches that follow a surface, the penetration checks
// and the placement of the ground sensors around the working position. Each routine serves both
// generations through the Mover view; their differences live there (PlayerMover, EntityMover), in
// SearchTolerance (generation 4's snap distance) and in generation 4's two extra floor sensors.

#include "Legacy/World/CollisionMover.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

namespace {

// flip(a) = 256 - a and turn(a) = (128 - a) mod 256 of the mirrored tiles.
int32_t Flip(int32_t angle) { return 256 - angle; }
int32_t Turn(int32_t angle) { return (128 - angle) & 255; }

int32_t NormaliseAngle(int32_t angle)
{
    if (angle < 0)
        angle += 256;
    if (angle > 255)
        angle -= 256;
    return angle;
}

bool Counts(SolidityRule rule, int32_t flags)
{
    switch (rule) {
        case SolidAllButTwoAndThree: return flags != 2 && flags != 3;
        case SolidBelowThree: return flags < 3;
        case SolidZeroOrTwo: return flags == 0 || flags == 2;
    }
    return false;
}

enum MaskKind : uint8_t { MaskFloor, MaskLeftWall, MaskRightWall, MaskRoof };

const int8_t *MaskArray(const CollisionMaskSet &masks, MaskKind kind)
{
    switch (kind) {
        case MaskFloor: return masks.floorMasks;
        case MaskLeftWall: return masks.lWallMasks;
        case MaskRightWall: return masks.rWallMasks;
        default: return masks.roofMasks;
    }
}

// Floor and left-wall entries of 64 and more, right-wall and roof entries of -64 and less: none.
bool NoSurface(MaskKind kind, int32_t value)
{
    return (kind == MaskFloor || kind == MaskLeftWall) ? value >= 64 : value <= -64;
}

} // namespace

bool FindTileSurface(SurfaceSearch search, SolidityRule rule, int32_t px, int32_t py, uint8_t plane,
                     TileSurface &surface)
{
    if (px < 0 || py < 0)
        return false;
    const int32_t entry = LayerTileAt(tileLayers[0], px, py);
    if (entry < 0)
        return false;
    const int32_t flags = chunkTiles.collisionFlags[plane][entry];
    if (!Counts(rule, flags))
        return false;
    const int32_t tile = chunkTiles.tileIndex[entry] & (TILESET_TILE_COUNT - 1);
    const uint8_t direction = chunkTiles.direction[entry] & 3;
    const CollisionMaskSet &masks = collisionMasks[plane];
    const bool mirrorX = direction & 1, mirrorY = direction & 2;
    const bool vertical = search == SearchFloor || search == SearchRoof;

    // Floor and roof read by column: a horizontal mirror reverses the column and flips the angle, a
    // vertical one swaps floor and roof, measures from the bottom and turns the angle. The walls read
    // by row with the roles of the two mirrors exchanged.
    MaskKind kind = (MaskKind)search;
    const bool swapSides = vertical ? mirrorY : mirrorX;
    const bool reverseIndex = vertical ? mirrorX : mirrorY;
    if (swapSides) {
        static constexpr MaskKind swapped[4] = {MaskRoof, MaskRightWall, MaskLeftWall, MaskFloor};
        kind = swapped[kind];
    }
    int32_t index = vertical ? (px & 15) : (py & 15);
    if (reverseIndex)
        index = 15 - index;
    const int32_t value = MaskArray(masks, kind)[tile * 16 + index];
    if (NoSurface(kind, value))
        return false;

    const int32_t edge = vertical ? (py >> 4) << 4 : (px >> 4) << 4;
    int32_t angle = (int32_t)((masks.angles[tile] >> (8 * kind)) & 0xFF);
    if (mirrorY)
        angle = Turn(angle);
    if (mirrorX)
        angle = Flip(angle);
    surface.coordinate = swapSides ? edge + 15 - value : edge + value;
    surface.angle = NormaliseAngle(angle);
    surface.flags = flags;
    surface.mask = value;
    surface.direction = direction;
    return true;
}

namespace {

bool VerticalSearch(SurfaceSearch search) { return search == SearchFloor || search == SearchRoof; }

int32_t &AxisCoordinate(CollisionSensor &sensor, SurfaceSearch search)
{
    return VerticalSearch(search) ? sensor.YPos : sensor.XPos;
}

// The probe of try k (0-2): floor and left-wall searches start 16 pixels before the sensor and move
// forward, right-wall and roof searches start 16 pixels after it and move back.
void ProbePoint(const CollisionSensor &sensor, SurfaceSearch search, int32_t k, int32_t &px, int32_t &py)
{
    px = WholePixels(sensor.XPos);
    py = WholePixels(sensor.YPos);
    const int32_t step = 16 * k - 16;
    switch (search) {
        case SearchFloor: py += step; break;
        case SearchLeftWall: px += step; break;
        case SearchRightWall: px -= step; break;
        case SearchRoof: py -= step; break;
    }
}

// The floor's change of angle wraps around 0/256; the others do not.
bool AngleRefused(SurfaceSearch search, int32_t angle, int32_t entryAngle)
{
    const int64_t d = (int64_t)angle - entryAngle;
    const auto far = [](int64_t v) { return (v < 0 ? -v : v) > 32; };
    if (search == SearchFloor)
        return far(d) && far(d - 256) && far(d + 256);
    return far(d);
}

// The three probes of a search, in order while the sensor has not collided; visit(surface) for each
// that finds a surface the rule counts, which answers false to end the search.
template <typename Visit>
void ProbeSurfaces(const Mover &mover, SurfaceSearch search, SolidityRule rule, CollisionSensor &sensor, Visit visit)
{
    for (int32_t k = 0; k < 3 && !sensor.collided; ++k) {
        int32_t px, py;
        ProbePoint(sensor, search, k, px, py);
        TileSurface surface;
        if (FindTileSurface(search, rule, px, py, mover.plane, surface) && !visit(surface))
            return;
    }
}

} // namespace

int32_t SearchTolerance(const Mover &mover, SurfaceSearch search)
{
    if (mover.generation == 4)
        return v4::collisionTolerance;
    return search == SearchRoof ? 15 : 14;
}

void GroundSearch(const Mover &mover, SurfaceSearch search, CollisionSensor &sensor, int32_t startPixel,
                  int32_t tolerance)
{
    const int32_t entryAngle = sensor.angle;
    if (sensor.collided)
        return;
    const SolidityRule rule = search == SearchFloor ? SolidAllButTwoAndThree : SolidBelowThree;
    ProbeSurfaces(mover, search, rule, sensor, [&](const TileSurface &surface) {
        sensor.collided = 1;
        AxisCoordinate(sensor, search) = surface.coordinate;
        sensor.angle = surface.angle;
        if (AngleRefused(search, surface.angle, entryAngle)) {
            AxisCoordinate(sensor, search) = Pixels(startPixel);
            sensor.collided = 0;
            sensor.angle = entryAngle;
            return false;
        }
        const int64_t distance = (int64_t)surface.coordinate - startPixel;
        if (distance > tolerance || distance < -(int64_t)tolerance) {
            AxisCoordinate(sensor, search) = Pixels(startPixel);
            sensor.collided = 0;
        }
        return true;
    });
}

void PenetrationCheck(const Mover &mover, SurfaceSearch search, CollisionSensor &sensor)
{
    const int32_t start = WholePixels(AxisCoordinate(sensor, search));
    if (sensor.collided)
        return;
    const SolidityRule rule = search == SearchFloor ? SolidAllButTwoAndThree : SolidZeroOrTwo;
    ProbeSurfaces(mover, search, rule, sensor, [&](const TileSurface &surface) {
        // Only a surface the sensor has already crossed counts; in floor tiles that are not mirrored
        // vertically the bottom row (15) never does.
        const int32_t own = WholePixels(AxisCoordinate(sensor, search));
        const int32_t s = surface.coordinate;
        bool crossed = false;
        switch (search) {
            case SearchFloor: crossed = s < own && !((surface.direction & 2) == 0 && surface.mask >= 15); break;
            case SearchRoof: crossed = s > own; break;
            case SearchLeftWall: crossed = s < own; break;
            case SearchRightWall: crossed = s > own; break;
        }
        if (!crossed)
            return true;
        sensor.collided = 1;
        AxisCoordinate(sensor, search) = s;
        if (VerticalSearch(search))
            sensor.angle = surface.angle;
        const int64_t d = (int64_t)s - start;
        bool kept;
        switch (search) {
            case SearchFloor: kept = d >= -17 && d <= 14; break;
            case SearchRoof: kept = d >= -14 && d <= 14; break;
            default: kept = d >= -15 && d <= 15; break;
        }
        if (!kept) {
            AxisCoordinate(sensor, search) = Pixels(start);
            sensor.collided = 0;
        }
        return true;
    });
}

void PlaceGroundSensors(const Mover &mover)
{
    CollisionSensor *sensors = mover.state.sensors;
    const int64_t X = sensors[4].XPos, Y = sensors[4].YPos;
    const int32_t speed = *mover.speed;
    const int32_t mode = *mover.mode;
    if (mode > 3)
        return;
    const HitboxBox main = MoverBox(mover, 2 * mode), second = MoverBox(mover, 2 * mode + 1);
    const auto px = [](int64_t pixels) { return pixels * 65536; };
    const auto set = [](CollisionSensor &sensor, int64_t x, int64_t y) {
        sensor.XPos = Wrap(x);
        sensor.YPos = Wrap(y);
    };
    // Sensors 0-2 stand on the main box's edge toward the surface of the mode (floor, right wall,
    // roof, left wall), spread across it by the second box: along x on floors and roofs, else along y.
    const bool spreadAlongX = mode == 0 || mode == 2;
    const int32_t edges[4] = {main.bottom, main.right, main.top - 1, main.left - 1};
    const int64_t edge = px(edges[mode]);
    const int64_t spread[3] = {spreadAlongX ? second.left - 1 : second.top - 1, 0,
                               spreadAlongX ? second.right : second.bottom};
    for (int32_t i = 0; i < 3; ++i) {
        const int64_t across = px(spread[i]);
        set(sensors[i], X + (spreadAlongX ? across : edge), Y + (spreadAlongX ? edge : across));
    }
    // Sensor 3, the wall sensor: 4 pixels off the surface, at the box side the mover heads for.
    switch (mode) {
        case 0: set(sensors[3], speed > 0 ? X + px(main.right + 1) : X + px(main.left - 1), Y + px(4)); break;
        case 1: set(sensors[3], X + px(4), speed > 0 ? Y + px(main.top) : Y + px(main.bottom - 1)); break;
        case 2: set(sensors[3], speed < 0 ? X + px(main.right + 1) : X + px(main.left - 1), Y - px(4)); break;
        case 3: set(sensors[3], X - px(4), speed > 0 ? Y + px(main.bottom) : Y + px(main.top - 1)); break;
    }
    // Generation 4's two more floor sensors, halfway out to the second box's sides.
    if (mode == 0 && mover.generation == 4) {
        set(sensors[5], X + (int64_t)second.left * 32768, Y + px(main.bottom));
        set(sensors[6], X + (int64_t)second.right * 32768, Y + px(main.bottom));
    }
    *mover.state.left = main.left;
    *mover.state.top = main.top;
    *mover.state.right = main.right;
    *mover.state.bottom = main.bottom;
}

namespace {

void Search(SensorOwner owner, SurfaceSearch search, CollisionSensor *sensor, int32_t startPixel)
{
    if (!HasMover(owner) || !sensor)
        return;
    const Mover mover = OwnerMover(owner);
    GroundSearch(mover, search, *sensor, startPixel, SearchTolerance(mover, search));
}

void Check(SensorOwner owner, SurfaceSearch search, CollisionSensor *sensor)
{
    if (HasMover(owner) && sensor)
        PenetrationCheck(OwnerMover(owner), search, *sensor);
}

} // namespace

void SetPathGripSensors(SensorOwner owner)
{
    if (HasMover(owner))
        PlaceGroundSensors(OwnerMover(owner));
}

// o the owner, s the sensor, start the search's start pixel.
void FindFloorPosition(SensorOwner o, CollisionSensor *s, int32_t start) { Search(o, SearchFloor, s, start); }
void FindLeftWallPosition(SensorOwner o, CollisionSensor *s, int32_t start) { Search(o, SearchLeftWall, s, start); }
void FindRightWallPosition(SensorOwner o, CollisionSensor *s, int32_t start) { Search(o, SearchRightWall, s, start); }
void FindRoofPosition(SensorOwner o, CollisionSensor *s, int32_t start) { Search(o, SearchRoof, s, start); }

void FloorCollision(SensorOwner owner, CollisionSensor *sensor) { Check(owner, SearchFloor, sensor); }
void LeftWallCollision(SensorOwner owner, CollisionSensor *sensor) { Check(owner, SearchLeftWall, sensor); }
void RightWallCollision(SensorOwner owner, CollisionSensor *sensor) { Check(owner, SearchRightWall, sensor); }
void RoofCollision(SensorOwner owner, CollisionSensor *sensor) { Check(owner, SearchRoof, sensor); }

} // namespace Legacy
