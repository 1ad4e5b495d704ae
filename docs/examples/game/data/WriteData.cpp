// Writes the binary files of the Hello game's data folder: the game configuration, the
// configuration and scene file of each of its two stages, and its sound effect. Everything here is
// little-endian; a string is a length byte and that many bytes. Scene files name classes and
// attributes by the MD5 digest of the name (OpenSSL computes it here).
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
    PutU8(out, 1);                    // global sound effects
    PutString(out, "Beep.wav");       //   file under Data/SoundFX/, and the name GetSfx takes
    PutU8(out, 1);                    //   instances that may play at once
    PutU16(out, 2);                   // scenes in all categories
    PutU8(out, 1);                    // categories
    PutString(out, "Main");           //   category name
    PutU8(out, 2);                    //   its scenes
    PutString(out, "Hello");          //     scene name
    PutString(out, "Hello");          //     stage folder: Data/Stages/Hello/
    PutString(out, "1");              //     scene id: Scene1.bin
    PutU8(out, 1);                    //     filter
    PutString(out, "Wide");           //     the second scene, in a folder of its own:
    PutString(out, "Wide");           //     Data/Stages/Wide/Scene1.bin
    PutString(out, "1");
    PutU8(out, 1);
    PutU8(out, 0);                    // global variable values: none
    return out;
}

// "Data/Stages/<folder>/StageConfig.bin": whether the game configuration's classes come too, the
// stage's own classes, its palette and its sound effects. Both stages have the same.
std::string StageConfig()
{
    std::string out("CFG", 4);
    PutU8(out, 0); // the game configuration's classes: not used
    PutU8(out, 1); // classes
    PutString(out, "Hello");
    PutNoPalette(out);
    PutU8(out, 0); // sound effects of this stage alone: none
    return out;
}

// "Data/Stages/<folder>/Scene1.bin": no tile layers, and one Hello entity in the middle of the
// screen with the radius given.
std::string Scene(uint32_t radius)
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
    PutU32(out, radius);    //   radius
    return out;
}

// "Data/SoundFX/Beep.wav": a tenth of a second of a square wave at 882 Hz. The engine plays WAV
// files of 8-bit or 16-bit samples, one channel, 44100 samples a second.
std::string Beep()
{
    const uint32_t samples = 4410;
    std::string out("RIFF", 4);
    PutU32(out, 36 + samples * 2); // the bytes that follow
    out += "WAVE";
    out += "fmt ";                 // the format chunk
    PutU32(out, 16);               //   its size
    PutU16(out, 1);                //   PCM
    PutU16(out, 1);                //   one channel
    PutU32(out, 44100);            //   samples a second
    PutU32(out, 44100 * 2);        //   bytes a second
    PutU16(out, 2);                //   bytes a sample
    PutU16(out, 16);               //   bits a sample
    out += "data";                 // the samples
    PutU32(out, samples * 2);      //   their size in bytes
    for (uint32_t i = 0; i < samples; ++i)
        PutU16(out, (i / 25) % 2 ? 0x2000 : 0xE000); // +8192 and -8192, 50 samples a period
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
                         Write(data / "Stages/Hello/Scene1.bin", Scene(40)) &&
                         Write(data / "Stages/Wide/StageConfig.bin", StageConfig()) &&
                         Write(data / "Stages/Wide/Scene1.bin", Scene(80)) &&
                         Write(data / "SoundFX/Beep.wav", Beep());
    return written ? 0 : 1;
}
