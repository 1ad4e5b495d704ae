// Seeds of the music loader's fuzz target: short Vorbis files, stereo and mono, at two rates.

#include "FuzzSeeds.hpp"
#include "fixtures/VorbisWriter.hpp"

KOBU_FUZZ_SEEDS(music)
{
    seeds.push_back(WriteVorbis(VorbisTestTone(3000, 2, 44100), 2, 44100, 0.0f));
    seeds.push_back(WriteVorbis(VorbisTestTone(2000, 1, 22050), 1, 22050, 0.0f));
}
