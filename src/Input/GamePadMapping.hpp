#pragma once
// Game-pad descriptions read from Settings.ini ("GamePad Map %d"), matched against HID pads.

#include "KOBU/Types.hpp"

// Kinds of mapping entry.
enum GamePadMappingType : int16_t {
    MappingButton = 1,         // button pressed when the bit is 1
    MappingButtonInverted = 2, // button pressed when the bit is 0
    MappingHat = 3,            // hat switch
    MappingAxisInverted = 4,
    MappingAxis = 5,
};

struct GamePadMappingEntry {
    int32_t maskVal;     // button-word mask of the button (entries 0-17)
    int16_t mappingType; // GamePadMappingType; any other value does nothing
    int16_t offset;      // bit position in the HID report data
};

enum { GamePadMappingEntryCount = 24, GamePadMappingButtonCount = 18, GamePadMaskNameCount = 18 };

struct GamePadMapping {
    char name[64];
    GamePadMappingEntry entries[GamePadMappingEntryCount]; // 0-17 buttons, 18-23 axes
    int32_t vendorID;
    int32_t productID;
    int32_t type;        // low byte of the device's game-pad type
};

static_assert(sizeof(GamePadMappingEntry) == 8);
static_assert(sizeof(GamePadMapping) == 268 && offsetof(GamePadMapping, vendorID) == 256);

// Names of the button-word bits, as Settings.ini writes them ("maskVals"); name i is bit 1 << i.
extern const char *const gamePadMaskNames[GamePadMaskNameCount];

// The mappings read at start-up, kept for the whole run; null and 0 when there are none.
extern GamePadMapping *gamePadMappings;
extern int32_t gamePadMappingCount;
