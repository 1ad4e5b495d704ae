// kobupack: builds a data pack from a game's data folder, or lists a pack.
//   kobupack <data folder> <output pack> [--scramble] [--generation 3|4|5]
//   kobupack --list <pack> [<data folder>]
// Every file under the data folder is stored under its path relative to the folder that holds the
// data folder ("Data/Game/GameConfig.bin" for the folder "Data"); a folder of another name is
// refused, since the engine looks for a game's files under "Data/". With --generation 4 the files of
// the folder named Bytecode beside the data folder are stored too ("Bytecode/GlobalCode.bin",
// "Bytecode/<stage folder>.bin"), where a generation 4 game's bytecode is looked for. The generation
// goes into the pack's header and decides how the engine runs the game: a generation that disagrees
// with Data/Game/GameConfig.bin is refused (5 against 3 or 4) or warned about (3 against 4). With
// --scramble every entry is stored scrambled.
// --list prints the pack's header and its entries (MD5 of the lower-cased path, offset, size,
// scrambled or plain, and the path where the data folder given or the engine's fixed names hold a
// file of that hash), with the same checks.

#include <cstdio>

#include "packwriter/PackTool.hpp"

int main(int argc, char **argv) { return RunPackTool(argc, argv, stdout, stderr); }
