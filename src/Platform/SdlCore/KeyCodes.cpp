// SDL keys to the engine's key codes (the Windows virtual-key numbers that Settings.ini stores).

#include "Platform/SdlCore/SdlDevices.hpp"

namespace Platform::Sdl {

namespace {

struct ScanCodeKey {
    SDL_Scancode scanCode;
    int32_t key;
};

// Keys not covered by the ranges in TranslateKey. Return and keypad enter share one code, so the
// engine cannot tell them apart.
const ScanCodeKey ScanCodeKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 0x08}, {SDL_SCANCODE_TAB, 0x09}, {SDL_SCANCODE_RETURN, 0x0D},
    {SDL_SCANCODE_KP_ENTER, 0x0D}, {SDL_SCANCODE_PAUSE, 0x13}, {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_ESCAPE, 0x1B}, {SDL_SCANCODE_SPACE, 0x20}, {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_PAGEDOWN, 0x22}, {SDL_SCANCODE_END, 0x23}, {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_LEFT, 0x25}, {SDL_SCANCODE_UP, 0x26}, {SDL_SCANCODE_RIGHT, 0x27},
    {SDL_SCANCODE_DOWN, 0x28}, {SDL_SCANCODE_PRINTSCREEN, 0x2C}, {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_DELETE, 0x2E}, {SDL_SCANCODE_LGUI, 0x5B}, {SDL_SCANCODE_RGUI, 0x5C},
    {SDL_SCANCODE_APPLICATION, 0x5D}, {SDL_SCANCODE_KP_0, 0x60}, {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
    {SDL_SCANCODE_KP_PLUS, 0x6B}, {SDL_SCANCODE_KP_MINUS, 0x6D}, {SDL_SCANCODE_KP_PERIOD, 0x6E},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x90}, {SDL_SCANCODE_SCROLLLOCK, 0x91},
    {SDL_SCANCODE_LSHIFT, 0xA0}, {SDL_SCANCODE_RSHIFT, 0xA1}, {SDL_SCANCODE_LCTRL, 0xA2},
    {SDL_SCANCODE_RCTRL, 0xA3}, {SDL_SCANCODE_LALT, 0xA4}, {SDL_SCANCODE_RALT, 0xA5},
    {SDL_SCANCODE_SEMICOLON, 0xBA}, {SDL_SCANCODE_EQUALS, 0xBB}, {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_MINUS, 0xBD}, {SDL_SCANCODE_PERIOD, 0xBE}, {SDL_SCANCODE_SLASH, 0xBF},
    {SDL_SCANCODE_GRAVE, 0xC0}, {SDL_SCANCODE_LEFTBRACKET, 0xDB}, {SDL_SCANCODE_BACKSLASH, 0xDC},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD}, {SDL_SCANCODE_APOSTROPHE, 0xDE}, {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
};

} // namespace

// Letters and digits go by key code, so they follow the keyboard layout. Function keys and keypad
// digits go by scan code. The table is searched last, and 0 means unmapped. For example, SDLK_c
// gives 0x41 + 2 = 0x43, F14 gives 0x7D, KP_3 gives 0x63, and KP_0 comes from the table.
int32_t TranslateKey(int32_t keyCode, int32_t scanCode)
{
    if (keyCode >= SDLK_a && keyCode <= SDLK_z)
        return 0x41 + (keyCode - SDLK_a);
    if (keyCode >= SDLK_0 && keyCode <= SDLK_9)
        return 0x30 + (keyCode - SDLK_0);
    if (scanCode >= SDL_SCANCODE_F1 && scanCode <= SDL_SCANCODE_F12)
        return 0x70 + (scanCode - SDL_SCANCODE_F1);
    if (scanCode >= SDL_SCANCODE_F13 && scanCode <= SDL_SCANCODE_F24)
        return 0x7C + (scanCode - SDL_SCANCODE_F13);
    // SDL orders the keypad digits 1 to 9, then 0.
    if (scanCode >= SDL_SCANCODE_KP_1 && scanCode <= SDL_SCANCODE_KP_9)
        return 0x61 + (scanCode - SDL_SCANCODE_KP_1);
    // Linear search; the first matching entry wins.
    for (const ScanCodeKey &entry : ScanCodeKeys)
        if (entry.scanCode == scanCode)
            return entry.key;
    return 0;
}

} // namespace Platform::Sdl
