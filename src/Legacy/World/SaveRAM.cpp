/*
 * Keeps the save words in memory and loads or stores them whole as one user file.
 */
#include "Legacy/World/SaveRAM.hpp"

#include "User/UserFiles.hpp"

namespace Legacy {

int32_t saveRAM[SAVE_RAM_SIZE / 4];

int32_t ReadSaveRAM() { return LoadUserFile("SGame.bin", saveRAM, SAVE_RAM_SIZE); }

int32_t WriteSaveRAM() { return SaveUserFile("SGame.bin", saveRAM, SAVE_RAM_SIZE); }

} // namespace Legacy
