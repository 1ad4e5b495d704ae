#pragma once
// Stand-ins for what the mod loader calls in parts of the engine that other work brings. Each
// stand-in names the operation it stands for; its body becomes that call once the owner lands.

// For ClearGlobalSfx of the audio layer: stop the channels playing sound effects and free the
// global sound-effect slots (slot 255 excepted), under the audio lock.
void StandInClearGlobalSfx();
