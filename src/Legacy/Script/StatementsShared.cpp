// What the world statements of both legacy generations do alike; the statements themselves are in
// WorldStatements.hpp. A generation's difference comes in as an argument (DrawActName's generation
// flag, the palette bank RotateColours turns) or lives in its own entries (StatementsV3*.cpp,
// StatementsV4*.cpp).

#include "Legacy/Script/StatementsShared.hpp"

#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Graphics/Palette.hpp"
#include "Input/Controllers.hpp"
#include "Legacy/Script/ScriptText.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

namespace {
// Caps the digit count a script can ask DrawNumbers for, so a huge op[4] cannot make the loop run
// for billions of places.
constexpr int32_t MaxDrawnDigits = 4096;
// Bound on the row index GetTextInfo and AddMenuRow use with entrySize, entryStart and
// entryHighlight.
constexpr int32_t MenuRowCount = 512;
// Bound on the character position GetTextInfo reads from a menu's text.
constexpr int32_t MenuTextSize = 10240;
} // namespace

ScriptFrame *SourceFrame(const SpriteSource &source, int32_t frame)
{
    // Summed in 64 bits so a large offset plus a large frame cannot wrap around; a negative sum or
    // one at the capacity gives null.
    const int64_t at = (int64_t)source.frameListOffset + frame;
    return at >= 0 && at < ScriptFrameCapacity ? &scriptFrames[at] : nullptr;
}

namespace {
// A script frame with its top-left corner at (x + pivotX, y + pivotY).
void DrawScriptFrame(const ScriptFrame &f, int64_t x, int64_t y, int32_t sheet)
{
    DrawSprite(ScreenPosition(x + f.pivotX), ScreenPosition(y + f.pivotY), f.width, f.height, f.sprX, f.sprY, sheet);
}
} // namespace

void DrawFrameAt(const SpriteSource &source, int32_t frame, int64_t x, int64_t y)
{
    if (const ScriptFrame *f = SourceFrame(source, frame))
        DrawScriptFrame(*f, x, y, source.sheet);
}

void DrawNumbers(const SpriteSource &source, const int32_t *op)
{
    // Operands: op[0] frame of digit 0, op[1] x of the rightmost digit, op[2] y, op[3] value,
    // op[4] digit count, op[5] step between digits, op[6] nonzero to draw leading zeros.
    const int32_t frame = op[0];
    int64_t x = op[1];
    const int64_t value = op[3];
    const int32_t digits = op[4] < MaxDrawnDigits ? op[4] : MaxDrawnDigits;
    // At k = 17 next becomes 10^18, the last power of ten an int64 holds; from k = 18 on, next is
    // 0 and power stops growing, so nothing overflows.
    int64_t power = 1; // 10^k while it fits; past 10^18 every digit is 0
    for (int32_t k = 0; k < digits; ++k) {
        const bool fits = k <= 17;
        const int64_t next = fits ? power * 10 : 0;
        bool draw = op[6] != 0;
        if (!draw)
            draw = value == 0 ? k == 0 : (fits && next <= value * 10);
        if (draw) {
            const int32_t digit = fits ? (int32_t)((value % next) / power) : 0;
            DrawFrameAt(source, frame + digit, x, op[2]);
        }
        // x steps left even for undrawn places, so the units digit always stays at op[1] and the
        // number stays right-aligned.
        x -= op[5];
        if (fits)
            power = next;
    }
}

int32_t TitleFrame(char c, bool spaceHasFrame)
{
    if (c == ' ')
        return spaceHasFrame ? 0 : -1;
    // '-' shares frame 0 with 'A'; other characters start from their byte value.
    int32_t v = c == '-' ? 0 : (uint8_t)c;
    // Digits take frames 26-35 ('7' gives 33), after the 26 letters.
    if (c >= '0' && c <= '9')
        v = c - '0' + 26;
    // Bytes 58-101 drop by 65, so 'A'-'Z' give 0-25 ('C' gives 2); bytes 58-64 turn negative and
    // callers treat them as having no frame.
    if (v >= 58 && v <= 101)
        v -= 65;
    return v;
}

namespace {
// Mode 0 of generation 4: the characters before the first "-" from the second character on (the
// whole title without one), drawn from the last back to the first, x moving left before each.
void DrawActNameLeftward(const SpriteSource &source, const int32_t *op, const char *title, int32_t length)
{
    int32_t end = length;
    // The search starts at the second character, so a dash in front of the title does not end the
    // part.
    if (length > 1) {
        if (const char *dash = (const char *)memchr(title + 1, '-', length - 1))
            end = (int32_t)(dash - title);
    }
    int64_t x = op[1];
    for (int32_t c = end - 1; c >= 0; --c) {
        const int32_t v = TitleFrame(title[c], false);
        const ScriptFrame *f = v >= 0 ? SourceFrame(source, op[0] + v) : nullptr;
        if (f) {
            // x moves left by the frame's width plus spacing before the draw, so each character is
            // placed to the left of the one drawn after it.
            x -= (int64_t)f->width + op[6];
            DrawScriptFrame(*f, x, op[2], source.sheet);
        }
        else {
            // A character without a frame, spaces included here, leaves a gap of spacing plus
            // space width.
            x -= (int64_t)op[6] + op[5];
        }
    }
}
} // namespace

void DrawActName(const SpriteSource &source, const int32_t *op, bool generation4)
{
    const char *title = titleCardText;
    // strnlen keeps the length within the array even if the title has no terminator.
    const int32_t length = (int32_t)strnlen(title, sizeof(titleCardText));
    int32_t start = 0;
    int32_t end = length;
    const int32_t mode = op[3];
    // Mode 1 draws the text before the first dash, or the whole title without one.
    if (mode == 1) {
        const char *dash = (const char *)memchr(title, '-', length);
        if (dash)
            end = (int32_t)(dash - title);
    }
    else if (mode == 2) {
        const char *dash = nullptr;
        for (int32_t c = 0; c < length; ++c)
            if (title[c] == '-')
                dash = title + c;
        if (!dash)
            return;
        start = (int32_t)(dash - title) + 1;
    }
    else {
        // Any other mode draws nothing, except mode 0 in generation 4.
        if (mode == 0 && generation4)
            DrawActNameLeftward(source, op, title, length);
        return;
    }
    int64_t x = op[1];
    int32_t frameBase = op[0];
    // A space gets frame 0 except in generation 3's mode 2, where it is skipped by spacing plus
    // space width.
    const bool spaceHasFrame = mode != 2 || generation4;
    for (int32_t c = start; c < end; ++c) {
        // With firstBig (op[4] == 1) the first character always gets a frame, even a space, and
        // comes from op[0]'s set.
        const bool first = c == start && op[4] == 1;
        const int32_t v = TitleFrame(title[c], first || spaceHasFrame);
        const ScriptFrame *f = v >= 0 ? SourceFrame(source, frameBase + v) : nullptr;
        if (f) {
            DrawScriptFrame(*f, x, op[2], source.sheet);
            x += (int64_t)f->width + op[6];
        }
        else {
            x += (int64_t)op[6] + op[5];
        }
        // After the first character the rest are looked up 26 frames further on, in the second
        // set.
        if (first)
            frameBase = op[0] + 26;
    }
}

void DrawSpriteEffect(const SpriteSource &source, const SpriteLook &look, int32_t frame, int32_t fx, int64_t x,
                      int64_t y)
{
    const ScriptFrame *f = SourceFrame(source, frame);
    if (!f)
        return;
    // The scaling and rotating blits take the frame's offset from its pivot.
    const int64_t pivotX = -(int64_t)f->pivotX, pivotY = -(int64_t)f->pivotY;
    const int32_t sheet = source.sheet;
    const int32_t direction = look.direction;
    // Effects: 0 scaled, 1 rotated, 2 rotated and scaled, 3 unscaled with the look's ink effect, 4
    // scaled with a tint when ink effect is 2, 5 flipped by direction; others draw nothing.
    switch (fx) {
        case 4:
            if (look.inkEffect == 2) {
                DrawScaledTintShape(direction, x, y, pivotX, pivotY, look.scale, look.scale, f->width, f->height,
                                    f->sprX, f->sprY, sheet);
                break;
            }
            // Effect 4 with any ink effect but 2 draws exactly like effect 0.
            [[fallthrough]];
        case 0:
            DrawScaledSprite(direction, x, y, pivotX, pivotY, look.scale, look.scale, f->width, f->height, f->sprX,
                             f->sprY, sheet);
            break;
        case 1:
            DrawRotatedSprite(direction, x, y, pivotX, pivotY, f->sprX, f->sprY, f->width, f->height, look.rotation,
                              sheet);
            break;
        case 2:
            DrawRotoZoomSprite(direction, x, y, pivotX, pivotY, f->sprX, f->sprY, f->width, f->height, look.rotation,
                               look.scale, sheet);
            break;
        case 3: {
            const int32_t left = ScreenPosition(x + f->pivotX);
            const int32_t top = ScreenPosition(y + f->pivotY);
            switch (look.inkEffect) {
                case 0: DrawSprite(left, top, f->width, f->height, f->sprX, f->sprY, sheet); break;
                case 1: DrawBlendedSprite(left, top, f->width, f->height, f->sprX, f->sprY, sheet); break;
                case 2:
                    DrawAlphaBlendedSprite(left, top, f->width, f->height, f->sprX, f->sprY, look.alpha, sheet);
                    break;
                case 3:
                    DrawAdditiveBlendedSprite(left, top, f->width, f->height, f->sprX, f->sprY, look.alpha, sheet);
                    break;
                case 4:
                    DrawSubtractiveBlendedSprite(left, top, f->width, f->height, f->sprX, f->sprY, look.alpha, sheet);
                    break;
                default: break;
            }
            break;
        }
        case 5: {
            int32_t left = ScreenPosition(x + f->pivotX);
            int32_t top = ScreenPosition(y + f->pivotY);
            // A horizontal flip mirrors the frame about x: pivotX -4 and width 16 put the left
            // edge at x - 4 unflipped and at x + 4 - 16 = x - 12 flipped.
            if (direction == 1 || direction == 3)
                left = ScreenPosition(x - f->pivotX - f->width);
            if (direction == 2 || direction == 3)
                top = ScreenPosition(y - f->pivotY - f->height);
            if (direction >= 1 && direction <= 3)
                DrawSpriteFlipped(left, top, f->width, f->height, f->sprX, f->sprY, direction, sheet);
            else
                DrawSprite(left, top, f->width, f->height, f->sprX, f->sprY, sheet);
            break;
        }
        default: break;
    }
}

void RotateColours(uint16_t *colours, int32_t start, int32_t end, int32_t dir)
{
    // Start and end are cut to bytes, so every index stays within the 256 colours.
    const uint8_t first = (uint8_t)start;
    const uint8_t last = (uint8_t)end;
    // Direction 0 moves each entry one place toward start and wraps the first to the end: entries
    // b, c, d at 1-3 with start 1 and end 3 become c, d, b.
    if (dir == 0) {
        const uint16_t kept = colours[first];
        for (int32_t i = first; i < last; ++i)
            colours[i] = colours[i + 1];
        colours[last] = kept;
    }
    else {
        const uint16_t kept = colours[last];
        for (int32_t i = last; i > first; --i)
            colours[i] = colours[i - 1];
        colours[first] = kept;
    }
}

void SetActivePaletteLines(int32_t bank, int32_t startLine, int32_t endLine)
{
    // A bank outside the bank count leaves the lines as they are, but the active bank is still
    // refreshed below.
    if ((uint32_t)bank < PALETTE_BANK_COUNT) {
        for (int32_t line = startLine < 0 ? 0 : startLine; line < endLine && line < PALETTE_LINE_COUNT; ++line)
            palettes.lines[line] = (uint8_t)bank;
    }
    palettes.active = palettes.banks[palettes.lines[0] < PALETTE_BANK_COUNT ? palettes.lines[0] : 0];
}

void ChangeMusicChannel(uint8_t clearBits, uint8_t setBits)
{
    // The unsigned compare rejects both a negative channel number and one past the last channel.
    if ((uint32_t)musicChannel < (uint32_t)CHANNEL_COUNT)
        ChangeChannelState(channels[musicChannel], clearBits, setBits);
}

int32_t TouchRectHit(const int32_t *op)
{
    int32_t hit = -1;
    // The count is clamped to the 16 touch points the state arrays hold.
    const int32_t count = touchStates.count < 16 ? touchStates.count : 16;
    for (int32_t i = 0; i < count; ++i) {
        if (!touchStates.down[i])
            continue;
        // Touch coordinates are scaled by the screen width and line count to get pixels before the
        // test.
        const int32_t x = (int32_t)(touchStates.x[i] * screenWidth);
        const int32_t y = (int32_t)(touchStates.y[i] * SCREEN_LINES);
        // Every point down is tested and the later one overwrites hit, so the highest-numbered
        // point inside wins.
        if (x > op[0] && x < op[2] && y > op[1] && y < op[3])
            hit = i;
    }
    return hit;
}

uint16_t *LayoutCell(int32_t layer, int32_t x, int32_t y)
{
    TileLayer *tileLayer = GetTileLayer(layer);
    // The unsigned compare rejects negative coordinates along with ones past the layout.
    if (!tileLayer || (uint32_t)x >= (uint32_t)LAYOUT_SIZE || (uint32_t)y >= (uint32_t)LAYOUT_SIZE)
        return nullptr;
    return &tileLayer->layout[y * LAYOUT_SIZE + x];
}

namespace {
// The chunk tile under pixel (x, y) of layer 0, or -1.
int32_t TileUnder(int32_t x, int32_t y)
{
    // A layout cell covers 128 pixels as a chunk of 8 x 8 tiles of 16 pixels; pixel (300, 40)
    // reads cell (2, 0) and takes tile row 2, column 2, that is chunk * 64 + 18.
    const uint16_t *cell = LayoutCell(0, x >> 7, y >> 7);
    // A cell holding a number past the chunk count has no tile.
    if (!cell || *cell >= CHUNK_COUNT)
        return -1;
    return *cell * 64 + ((y >> 4) & 7) * 8 + ((x >> 4) & 7);
}

// The chunk tile under the statements' point (op[1], op[2]) and its tileset index; false when there
// is no tile there.
bool TileInfoAt(const int32_t *op, int32_t &tile, int32_t &index)
{
    tile = TileUnder(op[1], op[2]);
    if (tile < 0)
        return false;
    index = chunkTiles.tileIndex[tile];
    return true;
}
} // namespace

void Get16x16TileInfo(int32_t *op)
{
    int32_t tile, index;
    if (!TileInfoAt(op, tile, index))
        return;
    // Info values 5-8 read the collision masks by tileset index; an index past the tileset leaves
    // op[0] as it was.
    const bool known = index < TILESET_TILE_COUNT;
    switch (op[3]) {
        case 0: op[0] = index; break;
        case 1: op[0] = chunkTiles.direction[tile]; break;
        case 2: op[0] = chunkTiles.visualPlane[tile]; break;
        case 3: op[0] = chunkTiles.collisionFlags[0][tile]; break;
        case 4: op[0] = chunkTiles.collisionFlags[1][tile]; break;
        case 5: op[0] = known ? collisionMasks[0].flags[index] : op[0]; break;
        case 6: op[0] = known ? (int32_t)collisionMasks[0].angles[index] : op[0]; break;
        case 7: op[0] = known ? collisionMasks[1].flags[index] : op[0]; break;
        case 8: op[0] = known ? (int32_t)collisionMasks[1].angles[index] : op[0]; break;
        default: break;
    }
}

void Set16x16TileInfo(const int32_t *op)
{
    int32_t tile, index;
    if (!TileInfoAt(op, tile, index))
        return;
    const bool known = index < TILESET_TILE_COUNT;
    switch (op[3]) {
        case 0:
            chunkTiles.tileIndex[tile] = (uint16_t)op[0];
            // The graphics position is the tile index times 256, the byte size of a 16 x 16 tile,
            // the same step Copy16x16Tile uses.
            chunkTiles.gfxDataPos[tile] = (int32_t)((uint32_t)op[0] << 8);
            break;
        case 1: chunkTiles.direction[tile] = (uint8_t)op[0]; break;
        case 2: chunkTiles.visualPlane[tile] = (uint8_t)op[0]; break;
        case 3: chunkTiles.collisionFlags[0][tile] = (uint8_t)op[0]; break;
        case 4: chunkTiles.collisionFlags[1][tile] = (uint8_t)op[0]; break;
        case 5:
            if (known)
                collisionMasks[1].flags[index] = (uint8_t)op[0];
            break;
        case 6:
            if (known)
                collisionMasks[1].angles[index] = (uint32_t)op[0];
            break;
        default: break;
    }
}

void Copy16x16Tile(const int32_t *op)
{
    // The low 16 bits are never negative, so only the upper bound needs a check; memmove copes
    // with to equal to from.
    const int32_t to = op[0] & 0xFFFF;
    const int32_t from = op[1] & 0xFFFF;
    if (to < TILESET_TILE_COUNT && from < TILESET_TILE_COUNT)
        memmove(&tilesetPixels[to * 256], &tilesetPixels[from * 256], 256);
}

DrawList *ScriptDrawList(int32_t list)
{
    return (uint32_t)list < (uint32_t)DRAW_LIST_COUNT ? &drawLists[list] : nullptr;
}

void AddDrawListEntityRef(const int32_t *op)
{
    DrawList *list = ScriptDrawList(op[0]);
    // Appends stop once the list holds OBJECT_COUNT references; a negative size also fails the
    // unsigned test.
    if (list && (uint32_t)list->listSize < (uint32_t)OBJECT_COUNT)
        list->entityRefs[list->listSize++] = op[1];
}

void GetDrawListEntityRef(int32_t *op)
{
    // Outside list or index leaves op[0] unchanged.
    if (DrawList *from = ScriptDrawList(op[1]); from && (uint32_t)op[2] < (uint32_t)OBJECT_COUNT)
        op[0] = from->entityRefs[op[2]];
}

void SetDrawListEntityRef(const int32_t *op)
{
    if (DrawList *to = ScriptDrawList(op[1]); to && (uint32_t)op[2] < (uint32_t)OBJECT_COUNT)
        to->entityRefs[op[2]] = op[0];
}

int32_t AnimationByName(const AnimationFile *file, const char *text)
{
    if (!file)
        return 0;
    for (int32_t a = 0; a < file->animationCount; ++a) {
        // Computed in 64 bits so a large offset cannot wrap; the search stops at the first slot
        // past the 1024-entry animation list.
        const int64_t at = (int64_t)file->animListOffset + a;
        if (at < 0 || at >= 1024)
            break;
        // The stored name may fill its array without a terminator, so it is copied into a buffer
        // one byte longer and ended there.
        char name[sizeof(animationList[0].name) + 1];
        memcpy(name, animationList[at].name, sizeof(animationList[at].name));
        name[sizeof(name) - 1] = 0;
        if (NamesEqual(name, text))
            return a;
    }
    // A miss gives the same 0 as a match on the first animation.
    return 0;
}

TextMenu *ScriptMenu(int32_t menu) { return (uint32_t)menu < (uint32_t)TEXTMENU_COUNT ? &textMenus[menu] : nullptr; }

void AddMenuRow(TextMenu *menu, const char *text, int32_t highlight)
{
    AddTextMenuEntry(menu, text);
    // The highlight goes to the row just added, and only when that row is within the 512 highlight
    // bytes.
    if (menu->rowCount >= 1 && menu->rowCount <= MenuRowCount)
        menu->entryHighlight[menu->rowCount - 1] = (uint8_t)highlight;
}

void GetTextInfo(int32_t *op)
{
    const TextMenu *menu = ScriptMenu(op[1]);
    if (!menu)
        return;
    const int32_t row = op[3];
    // Info 2 returns the row count and needs no row; 1 returns the row's length; 0 returns
    // character op[4] of the row; any other info leaves op[0] unchanged.
    if (op[2] == 2) {
        op[0] = menu->rowCount;
    }
    else if ((uint32_t)row < (uint32_t)MenuRowCount) {
        if (op[2] == 1) {
            op[0] = menu->entrySize[row];
        }
        else if (op[2] == 0) {
            // The row's start plus the character position is summed in 64 bits and checked against
            // the menu text's size.
            const int64_t at = (int64_t)menu->entryStart[row] + op[4];
            if (at >= 0 && at < MenuTextSize)
                op[0] = menu->text[at];
        }
    }
}

} // namespace Legacy
