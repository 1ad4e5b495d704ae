/*
 * Builds the sample's sprite assets in memory and writes them out. A Sheet canvas collects
 * sheet-local colour numbers: four walking frames along the top and the font glyphs from row 64.
 * SheetFile then shifts every non-clear pixel into palette row 8 and encodes a GIF. The Walker and
 * Font animation files cut that sheet using the same pixel offsets the drawing code uses, so any
 * change to the layout constants must keep both sides in step. AddSpriteClasses puts the same
 * sixteen colours into row 8 of palette bank 0. The splash is a separate truecolour PNG drawn with
 * the development font, scaled up.
 */
#include "SpriteData.hpp"

#include <cstdint>
#include <vector>

#include "Graphics/DevText.hpp"
#include "fixtures/AnimationWriter.hpp"
#include "fixtures/GifWriter.hpp"
#include "fixtures/PngWriter.hpp"

namespace {

constexpr int32_t SheetWidth = 256;
// The font needs ceil(95 / 16) = 6 rows of 10 px from row 64, ending at row 124, inside 128.
constexpr int32_t SheetHeight = 128;

// Colours of the sheet; 0 is transparent. The sheet stores colour c as palette index
// SpriteRow * 16 + c: its own row of bank 0, clear of the stage tiles' colours in row 0.
constexpr int32_t SpriteRow = 8;

// These are sheet-local numbers. SheetFile adds SpriteRow * 16 to every one but Clear, so Eye
// becomes index 137.
enum Colour : uint8_t {
    Clear = 0,
    Outline = 1,
    Skin = 2,
    Shirt = 3,
    Trousers = 4,
    Brown = 5,
    White = 6,
    FontFace = 7,
    FontShadow = 8,
    Eye = 9,
};

// Indexed by Colour, so entry 9 (Eye) is black, and no Colour uses entries 10 to 15.
const uint32_t PaletteColours[16] = {0x000000, 0x181818, 0xF0C090, 0xD03838, 0x3050C0, 0x603018, 0xFFFFFF, 0xFFE040,
                                     0x402000, 0x000000, 0,        0,        0,        0,        0,        0};

// The walking figure: four frames of 24 x 32 side by side at the top of the sheet.
constexpr int32_t WalkFrames = 4;
// Frames are drawn every 32 px, so each 24 px frame is followed by an 8 px gap, and the four
// together span 128 px.
constexpr int32_t WalkWidth = 24;
constexpr int32_t WalkHeight = 32;

// The font: characters 32 to 126 in cells of 10 x 10, sixteen a row, from row 64 down; each glyph
// is the engine's 8 x 8 text glyph with a shadow one pixel down and right.
constexpr int32_t FontTop = 64;
// 10 px fits the 8 px glyph plus its shadow's extra pixel (9 px) with a spare column and row.
constexpr int32_t FontCell = 10;
constexpr int32_t FirstChar = 32;
constexpr int32_t LastChar = 126;

// A canvas of sheet-local colours, all Clear at first. Set ignores and At reports Clear for any
// point off the sheet, so drawing may overrun the edges.
struct Sheet {
    std::vector<uint8_t> pixels = std::vector<uint8_t>((size_t)SheetWidth * SheetHeight, Clear);

    void Set(int32_t x, int32_t y, uint8_t colour)
    {
        if (x >= 0 && y >= 0 && x < SheetWidth && y < SheetHeight)
            pixels[(size_t)y * SheetWidth + x] = colour;
    }
    uint8_t At(int32_t x, int32_t y) const
    {
        if (x < 0 || y < 0 || x >= SheetWidth || y >= SheetHeight)
            return Clear;
        return pixels[(size_t)y * SheetWidth + x];
    }
    // Clipped through Set; a width or height of 0 or less draws nothing.
    void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour)
    {
        for (int32_t row = y; row < y + h; ++row)
            for (int32_t column = x; column < x + w; ++column)
                Set(column, row, colour);
    }
};

// One frame of the figure at (left, 0), facing right; step 0-3 sets legs and arms.
void DrawWalkFrame(Sheet &sheet, int32_t left, int32_t step)
{
    // The front limbs move by +swing and the back ones by -swing, so arms and legs swing opposite
    // to each other across the cycle.
    static const int32_t legSwing[WalkFrames] = {3, 0, -3, 0};
    const int32_t swing = legSwing[step];

    // Head with hair and an eye.
    for (int32_t y = 1; y <= 12; ++y)
        for (int32_t x = 6; x <= 18; ++x)
            if ((x - 12) * (x - 12) + (y - 7) * (y - 7) <= 25)
                sheet.Set(left + x, y, y <= 3 ? Brown : Skin);
    // The head is a circle of radius 5 around (12, 7); the eye sits right of centre because the
    // figure faces right.
    sheet.Set(left + 14, 6, Eye);
    // Back arm, body, legs and shoes, front arm.
    sheet.Fill(left + 11 - swing, 14, 2, 8, Skin);
    sheet.Fill(left + 8, 13, 8, 10, Shirt);
    // The two legs are offset by +swing and -swing. The shoes below them (rows 30-31) are one
    // pixel wider than the trousers.
    sheet.Fill(left + 9 + swing, 23, 3, 7, Trousers);
    sheet.Fill(left + 12 - swing, 23, 3, 7, Trousers);
    sheet.Fill(left + 9 + swing, 30, 4, 2, Brown);
    sheet.Fill(left + 12 - swing, 30, 4, 2, Brown);
    // The front arm comes last so it lies over the shirt, and its hand shows below the sleeve at
    // rows 21-22.
    sheet.Fill(left + 11 + swing, 14, 2, 7, Shirt);
    sheet.Fill(left + 11 + swing, 21, 2, 2, Skin);
    // The sleeve and the body share the Shirt colour, so this dark column separates them.
    for (int32_t y = 14; y < 21; ++y) // the sleeve's edge
        sheet.Set(left + 10 + swing, y, Outline);

    // A one-pixel outline around everything drawn.
    std::vector<uint8_t> before = sheet.pixels;
    for (int32_t y = 0; y < WalkHeight; ++y) {
        for (int32_t x = 0; x < WalkWidth; ++x) {
            // Only clear pixels can become outline.
            if (before[(size_t)y * SheetWidth + left + x] != Clear)
                continue;
            const int32_t neighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto &n : neighbours) {
                const int32_t nx = x + n[0], ny = y + n[1];
                // Neighbours outside this frame's 24 x 32 box are ignored, so the outline depends
                // only on this frame's own pixels.
                if (nx >= 0 && ny >= 0 && nx < WalkWidth && ny < WalkHeight
                    && before[(size_t)ny * SheetWidth + left + nx] != Clear) {
                    sheet.Set(left + x, y, Outline);
                    break;
                }
            }
        }
    }
}

void DrawGlyph(Sheet &sheet, int32_t c)
{
    const int32_t index = c - FirstChar;
    // For example, 'A' (65) gives index 33: column 1 and row 2, so left 10 and top 84.
    const int32_t left = (index % 16) * FontCell, top = FontTop + (index / 16) * FontCell;
    // A glyph is 64 bytes, one per pixel of its 8 x 8 grid, non-zero where inked.
    const uint8_t *glyph = &devFont[c * 64];
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            if (glyph[y * 8 + x] && sheet.At(left + x + 1, top + y + 1) != FontFace)
                sheet.Set(left + x + 1, top + y + 1, FontShadow);
    // The face pass runs after the shadow, so face pixels overwrite any shadow beneath them.
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            if (glyph[y * 8 + x])
                sheet.Set(left + x, top + y, FontFace);
}

std::vector<uint8_t> SheetFile()
{
    Sheet sheet;
    for (int32_t step = 0; step < WalkFrames; ++step)
        DrawWalkFrame(sheet, step * 32, step);
    for (int32_t c = FirstChar; c <= LastChar; ++c)
        DrawGlyph(sheet, c);
    // Only indices 128 to 143 of the 256-entry palette are filled; Clear stays at index 0.
    std::vector<uint32_t> palette(256, 0);
    for (int32_t i = 0; i < 16; ++i)
        palette[(size_t)(SpriteRow * 16 + i)] = PaletteColours[i];
    // Remapped after all drawing because the drawing code compares against the sheet-local
    // numbers.
    for (uint8_t &pixel : sheet.pixels)
        pixel = pixel == Clear ? 0 : (uint8_t)(SpriteRow * 16 + pixel);
    return WriteGif(SheetWidth, SheetHeight, sheet.pixels, palette);
}

// An animation file of one animation cut from the sheet.
std::vector<uint8_t> SheetAnimationFile(const SpriteAnimationSpec &animation)
{
    SpriteFileSpec spec;
    // The name is the part of Sprites.gif's written path after Data/Sprites/.
    spec.sheets = {"Sample/Sprites.gif"};
    spec.animations = {animation};
    return WriteSpriteFile(spec);
}

std::vector<uint8_t> WalkerFile()
{
    SpriteAnimationSpec walk;
    walk.name = "Walk";
    walk.speed = 1;
    for (int32_t step = 0; step < WalkFrames; ++step) {
        SpriteFrameSpec frame;
        frame.duration = 8;
        frame.sprX = (int16_t)(step * 32);
        frame.width = WalkWidth;
        frame.height = WalkHeight;
        // The left edge lies half a frame, 12 px, left of the position.
        frame.pivotX = -WalkWidth / 2; // the position is between the feet
        frame.pivotY = -WalkHeight;
        walk.frames.push_back(frame);
    }
    return SheetAnimationFile(walk);
}

std::vector<uint8_t> FontFile()
{
    SpriteAnimationSpec font;
    font.name = "Font";
    font.speed = 0;
    // Frames are added in character order, so frame n holds character 32 + n.
    for (int32_t c = FirstChar; c <= LastChar; ++c) {
        const int32_t index = c - FirstChar;
        SpriteFrameSpec frame;
        frame.unicodeChar = (uint16_t)c;
        frame.sprX = (int16_t)((index % 16) * FontCell);
        frame.sprY = (int16_t)(FontTop + (index / 16) * FontCell);
        // 9 covers the glyph and its shadow column. Space has no pixels and is given 6.
        frame.width = c == ' ' ? 6 : 9;
        frame.height = 9;
        font.frames.push_back(frame);
    }
    return SheetAnimationFile(font);
}

// The picture shown at start: a dusk gradient with "KOBU" in large letters over "sample game".
std::vector<uint8_t> SplashFile()
{
    constexpr int32_t Width = 1024, Height = 512;
    std::vector<uint8_t> rgb((size_t)Width * Height * 3);
    for (int32_t y = 0; y < Height; ++y) {
        for (int32_t x = 0; x < Width; ++x) {
            uint8_t *pixel = &rgb[((size_t)y * Width + x) * 3];
            // Colour depends on the row only. From top to bottom, red runs 24 to 143, green 16 to
            // 39, and blue 96 to 49.
            pixel[0] = (uint8_t)(24 + y * 120 / Height);
            pixel[1] = (uint8_t)(16 + y * 24 / Height);
            pixel[2] = (uint8_t)(96 - y * 48 / Height);
        }
    }
    auto text = [&](const char *line, int32_t scale, int32_t top, uint32_t colour) {
        const int32_t length = (int32_t)std::char_traits<char>::length(line);
        // For example, KOBU at scale 24 is 4 × 8 × 24 = 768 px wide, so left = (1024 - 768) / 2 =
        // 128.
        const int32_t left = (Width - length * 8 * scale) / 2;
        for (int32_t pass = 0; pass < 2; ++pass) { // the shadow, then the letters
            // The shadow's offset is half the scale: 12 px for KOBU and 3 px for the subtitle.
            const int32_t shift = pass == 0 ? scale / 2 : 0;
            const uint32_t ink = pass == 0 ? 0x100818 : colour;
            for (int32_t i = 0; i < length; ++i) {
                // Casting to uint8_t and taking % DEV_FONT_GLYPHS keeps the glyph index below
                // DEV_FONT_GLYPHS for any character.
                const uint8_t *glyph = &devFont[(uint8_t)line[i] % DEV_FONT_GLYPHS * 64];
                for (int32_t y = 0; y < 8 * scale; ++y) {
                    for (int32_t x = 0; x < 8 * scale; ++x) {
                        // Each source pixel becomes a scale × scale block; y / scale and x / scale
                        // pick the source pixel.
                        if (!glyph[(y / scale) * 8 + x / scale])
                            continue;
                        const int32_t px = left + i * 8 * scale + x + shift, py = top + y + shift;
                        if (px < 0 || py < 0 || px >= Width || py >= Height)
                            continue;
                        uint8_t *pixel = &rgb[((size_t)py * Width + px) * 3];
                        pixel[0] = (uint8_t)(ink >> 16);
                        pixel[1] = (uint8_t)(ink >> 8);
                        pixel[2] = (uint8_t)ink;
                    }
                }
            }
        }
    };
    text("KOBU", 24, 96, 0xFFE040);
    text("sample game", 6, 340, 0xF0F0F0);
    PngWriteOptions options;
    // PNG colour type 2 is RGB without alpha, matching the three bytes per pixel.
    options.colourType = 2;
    return WritePng(Width, Height, rgb, options);
}

std::string AsText(const std::vector<uint8_t> &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// Registers the three sprite class names on the stage. It flags row 8 of palette bank 0 in
// paletteRows[0] and copies the sheet's colours into indices 128 to 143 there, the same indices
// SheetFile maps the pixels to.
void AddSpriteClasses(StageConfigData &data)
{
    for (const char *name : {"Walker", "Label", "Splash"})
        data.objects.push_back(name);
    data.paletteRows[0] |= 1 << SpriteRow;
    for (int32_t i = 0; i < 16; ++i)
        data.palette[0][SpriteRow * 16 + i] = PaletteColours[i];
}

// Appends one entity of each sprite class to the scene; Splash is placed at the origin.
void AddSpriteEntities(SceneFileData &data)
{
    SceneClass walker;
    walker.name = "Walker";
    walker.entities = {{10, 356 << 16, 192 << 16, {}}}; // on the ground right of the water
    SceneClass label;
    label.name = "Label";
    label.entities = {{11, 212 << 16, 8 << 16, {}}};
    SceneClass splash;
    splash.name = "Splash";
    splash.entities = {{12, 0, 0, {}}};
    data.classes.push_back(walker);
    data.classes.push_back(label);
    data.classes.push_back(splash);
}

bool WriteSpriteData(const std::string &root)
{
    // Each write runs only if the one before succeeded, so the first failure stops the rest.
    return WriteDataFile(root + "Data/Sprites/Sample/Sprites.gif", AsText(SheetFile()))
           && WriteDataFile(root + "Data/Sprites/Sample/Walker.bin", AsText(WalkerFile()))
           && WriteDataFile(root + "Data/Sprites/Sample/Font.bin", AsText(FontFile()))
           && WriteDataFile(root + "Data/Images/Splash.png", AsText(SplashFile()));
}
