// Writes the binary files of the Hello game's data folder: the game configuration, then the
// configuration and scene file of its one stage. Everything here is little-endian; a string is a
// length byte and that many bytes. Scene files name classes and attributes by the MD5 digest of
// the name (OpenSSL computes it here).
//
// Usage: WriteData <data folder>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <openssl/evp.h>

namespace {

void PutU8(std::string &out, uint32_t value) { out.push_back((char)(value & 0xFF)); }

void PutU16(std::string &out, uint32_t value)
{
    PutU8(out, value);
    PutU8(out, value >> 8);
}

void PutU32(std::string &out, uint32_t value)
{
    PutU16(out, value);
    PutU16(out, value >> 16);
}

void PutHash(std::string &out, const std::string &name)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(name.data(), name.size(), digest, &size, EVP_md5(), nullptr);
    out.append((const char *)digest, 16);
}

void PutString(std::string &out, const std::string &text)
{
    PutU8(out, (uint32_t)text.size());
    out += text;
}

// Eight palette banks, each a 16-bit mask of the rows the file sets; no rows here.
void PutNoPalette(std::string &out)
{
    for (int bank = 0; bank < 8; ++bank)
        PutU16(out, 0);
}

// "Data/Game/GameConfig.bin": the title, the classes every scene has, the palette, the sound
// effects every scene has, the scene list and the global variable values.
std::string GameConfig()
{
    std::string out("CFG", 4);
    PutString(out, "Hello");          // title
    PutString(out, "The smallest game"); // subtitle
    PutString(out, "1.0");            // version
    PutU8(out, 0);                    // start category
    PutU16(out, 0);                   // start scene in that category
    PutU8(out, 0);                    // global classes: none
    PutNoPalette(out);
    PutU8(out, 0);                    // global sound effects: none
    PutU16(out, 1);                   // scenes in all categories
    PutU8(out, 1);                    // categories
    PutString(out, "Main");           //   category name
    PutU8(out, 1);                    //   its scenes
    PutString(out, "Hello");          //     scene name
    PutString(out, "Hello");          //     stage folder: Data/Stages/Hello/
    PutString(out, "1");              //     scene id: Scene1.bin
    PutU8(out, 1);                    //     filter
    PutU8(out, 0);                    // global variable values: none
    return out;
}

// "Data/Stages/Hello/StageConfig.bin": whether the game configuration's classes come too, the
// stage's own classes, its palette and its sound effects.
std::string StageConfig()
{
    std::string out("CFG", 4);
    PutU8(out, 0); // the game configuration's classes: not used
    PutU8(out, 1); // classes
    PutString(out, "Hello");
    PutNoPalette(out);
    PutU8(out, 0); // sound effects: none
    return out;
}

// "Data/Stages/Hello/Scene1.bin": no tile layers, and one Hello entity in the middle of the screen
// with a radius of 40.
std::string Scene()
{
    std::string out("SCN", 4);
    out.append(16, '\0'); // editor data, skipped by the engine
    PutString(out, "");   // editor text, skipped too
    PutU8(out, 0);
    PutU8(out, 0);        // layers
    PutU8(out, 1);        // class records
    PutHash(out, "Hello");  // the class
    PutU8(out, 2);          // attributes, counting one that is not written
    PutHash(out, "radius"); //   the attribute's name
    PutU8(out, 5);          //   its type: 32-bit signed
    PutU16(out, 1);         // entities
    PutU16(out, 0);         //   slot
    PutU32(out, 212 << 16); //   x, 16.16
    PutU32(out, 120 << 16); //   y, 16.16
    PutU32(out, 40);        //   radius
    return out;
}

bool Write(const std::filesystem::path &path, const std::string &bytes)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), (std::streamsize)bytes.size());
    if (!file)
        fprintf(stderr, "WriteData: cannot write %s\n", path.c_str());
    return (bool)file;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const bool written = Write(data / "Game/GameConfig.bin", GameConfig()) &&
                         Write(data / "Stages/Hello/StageConfig.bin", StageConfig()) &&
                         Write(data / "Stages/Hello/Scene1.bin", Scene());
    return written ? 0 : 1;
}
