// The WAV reader: sample conversion, the chunk search, its log lines and the slot it leaves.

#include "Audio/AudioTestSupport.hpp"
#include "Core/DataFile.hpp"
#include "fixtures/WavWriter.hpp"

namespace {

using SfxFile = AudioTest;

// Writes the bytes under Data/SoundFX/, the folder LoadSfx looks names up in. A failed ASSERT here
// ends only this helper, not the calling test.
void WriteSfx(const std::string &name, const std::string &bytes)
{
    ASSERT_TRUE(WriteDataFile("Data/SoundFX/" + name, bytes));
}

// Copies a slot's samples into a vector so that a whole run compares in one EXPECT_EQ. A slot with
// null samples gives an empty vector instead of reading through null.
std::vector<float> SlotSamples(uint16_t slot)
{
    const SfxInfo &sfx = sfxList[slot];
    if (!sfx.samples)
        return {};
    return std::vector<float>(sfx.samples, sfx.samples + sfx.sampleCount);
}

TEST_F(SfxFile, SamplesBecomeFloatsSixteenBitAtThreeQuartersAndEightBitAtFullScale)
{
    // Each 16-bit sample is scaled by 1/32768 and then by 0.75. So -32768 becomes -0.75 and 16384
    // becomes 0.5 * 0.75 = 0.375.
    WriteSfx("Loud.wav", WriteWav(WavSamples16({-32768, 0, 16384, 32767})));
    WavWriteOptions eight;
    eight.bitsPerSample = 8;
    // Each 8-bit sample becomes (v - 128) / 128 with no 0.75 factor. So 0 gives -1, 128 gives 0,
    // 255 gives 127/128 = 0.9921875, and 64 gives -0.5.
    WriteSfx("Eight.WAV", WriteWav(WavSamples8({0, 128, 255, 64}), eight));
    WavWriteOptions stereo;
    stereo.channels = 2;
    WriteSfx("Stereo.wav", WriteWav(WavSamples16({100, -100, 200, -200}), stereo));

    // The three loads take the first free slots in order, 0, 1 and 2. The second argument is
    // stored as the slot's maxConcurrentPlays and the third as its scope.
    LoadSfx("Loud.wav", 2, SCOPE_GLOBAL);
    LoadSfx("Eight.WAV", 1, SCOPE_STAGE);
    LoadSfx("Stereo.wav", 1, SCOPE_GLOBAL);

    // The last value is written as the same float product the reader forms, so that rounding
    // matches exactly.
    EXPECT_EQ(SlotSamples(0), (std::vector<float>{-0.75f, 0.0f, 0.375f, 32767 * 0.000030517578125f * 0.75f}));
    EXPECT_EQ(SlotSamples(1), (std::vector<float>{-1.0f, 0.0f, 0.9921875f, -0.5f}));
    // Stereo plays as one mono run of its interleaved samples: twice as long.
    EXPECT_EQ(sfxList[2].sampleCount, 4u);
    EXPECT_EQ(sfxList[0].scope, SCOPE_GLOBAL);
    EXPECT_EQ(sfxList[0].maxConcurrentPlays, 2);
    EXPECT_EQ(sfxList[1].scope, SCOPE_STAGE);
    // The name is hashed as given, with its letter case.
    EXPECT_EQ(sfxList[1].hash, HashName("Eight.WAV"));
    EXPECT_EQ(GetSfx("Stereo.wav"), 2);
    EXPECT_EQ(GetSfx("Nothing.wav"), SFX_NONE);

    // The same name loads again into the next free slot.
    LoadSfx("Loud.wav", 1, SCOPE_GLOBAL);
    EXPECT_EQ(SlotSamples(3), SlotSamples(0));
    // GetSfx returns the lowest slot whose name matches, so slot 0 still answers for Loud.wav.
    EXPECT_EQ(GetSfx("Loud.wav"), 0);
}

TEST_F(SfxFile, TheDataChunkIsFoundWithinSixteenWordsAfterTheFirstChunk)
{
    WavWriteOptions fact;
    // The 4-byte fact chunk is small enough for the search to step over to the data chunk, whereas
    // the 100-byte LIST chunk is not.
    fact.chunksBeforeData = {{"fact", std::string("\x04\x00\x00\x00", 4)}};
    WriteSfx("Fact.wav", WriteWav(WavSamples16({1000, 2000}), fact));
    WavWriteOptions list;
    list.chunksBeforeData = {{"LIST", std::string(100, 'x')}};
    WriteSfx("List.wav", WriteWav(WavSamples16({1000, 2000}), list));

    LogWatch log;
    LoadSfx("Fact.wav", 1, SCOPE_GLOBAL);
    LoadSfx("List.wav", 1, SCOPE_GLOBAL);
    EXPECT_EQ(sfxList[0].sampleCount, 2u);
    // Lost behind the 100-byte chunk: the slot is taken and silent.
    EXPECT_TRUE(log.Has("Unable to read sfx: List.wav")) << log.Text();
    // The read failed after the slot was claimed, so the slot keeps its scope but holds no
    // samples.
    EXPECT_EQ(sfxList[1].scope, SCOPE_GLOBAL);
    EXPECT_EQ(sfxList[1].samples, nullptr);
    EXPECT_EQ(sfxList[1].sampleCount, 0u);
}

TEST_F(SfxFile, MalformedFilesLogTheirLineAndLeaveTheSlotAsTheReaderLeftIt)
{
    struct Case {
        const char *name;
        // An empty string means no file is written, except for Empty.wav, which the loop writes as
        // an empty file.
        std::string bytes;     // empty: no file
        const char *line;      // logged line, or "" for none
        bool slotTaken;
        uint64_t sampleCount;
    };
    WavWriteOptions twentyFour;
    twentyFour.bitsPerSample = 24;
    WavWriteOptions longData;
    // Long.wav claims 1000 bytes of data but holds three samples; the reader keeps those three and
    // logs nothing. Odd.wav has 3 bytes of 16-bit data, which gives 3 / 2 = 1 sample.
    longData.dataSize = 1000; // claims more than the file holds
    std::string header = WriteWav(WavSamples16({1, 2, 3}));
    const std::string longName(120, 'n');
    const Case cases[] = {
        {"Missing.wav", "", "Unable to open sfx: Missing.wav", false, 0},
        {"Sound.ogg", WriteWav(WavSamples16({1})), "Could not find header in sfx: Sound.ogg", true, 0},
        {"NotRiff.wav", "RIFX" + header.substr(4), "Invalid header in sfx: NotRiff.wav", true, 0},
        {"Deep.wav", WriteWav(std::string(6, '\1'), twentyFour), "Unable to read sfx: Deep.wav", true, 0},
        {"Short.wav", header.substr(0, 30), "Unable to read sfx: Short.wav", true, 0},
        {"Empty.wav", "", "Invalid header in sfx: Empty.wav", true, 0},
        {"Long.wav", WriteWav(WavSamples16({5, 6, 7}), longData), "", true, 3},
        {"Odd.wav", WriteWav(std::string("\1\2\3", 3)), "", true, 1},
    };
    for (const Case &c : cases) {
        // The first four slots are cleared so that each case loads into slot 0 from a free pool.
        memset(sfxList, 0, sizeof(SfxInfo) * 4);
        if (!c.bytes.empty())
            WriteSfx(c.name, c.bytes);
        else if (std::string(c.name) == "Empty.wav")
            WriteSfx(c.name, ""); // opens, and holds nothing
        LogWatch log;
        LoadSfx(c.name, 3, SCOPE_STAGE);
        // An empty expected line means no "sfx:" line may appear at all.
        if (*c.line)
            EXPECT_TRUE(log.Has(c.line)) << c.name << "\n" << log.Text();
        else
            EXPECT_EQ(log.Text().find("sfx:"), std::string::npos) << c.name << "\n" << log.Text();
        // Only the missing file leaves the slot free; every other case claims it before its read
        // fails.
        EXPECT_EQ(sfxList[0].scope, c.slotTaken ? SCOPE_STAGE : SCOPE_NONE) << c.name;
        EXPECT_EQ(sfxList[0].sampleCount, c.sampleCount) << c.name;
        if (c.slotTaken) {
            EXPECT_EQ(sfxList[0].maxConcurrentPlays, 3) << c.name;
        }
    }

    // A path that does not fit is not opened.
    memset(sfxList, 0, sizeof(SfxInfo));
    LogWatch log;
    // The 120-character name, behind the SoundFX prefix, is refused before any open.
    LoadSfx(longName.c_str(), 1, SCOPE_GLOBAL);
    EXPECT_TRUE(log.Has("Unable to open sfx: " + longName));
    EXPECT_EQ(sfxList[0].scope, SCOPE_NONE);
}

TEST_F(SfxFile, LoadersTakeOnlyFreeSlotsAndAFullPoolLeavesNoSamples)
{
    WriteSfx("Beep.wav", WriteWav(WavSamples16({1, 2, 3, 4})));
    // Marks every slot below the stream slot as taken, so the pool has no free slot.
    for (int32_t slot = 0; slot < STREAM_SFX_SLOT; ++slot)
        sfxList[slot].scope = SCOPE_STAGE;
    LoadSfx("Beep.wav", 1, SCOPE_GLOBAL); // every slot taken, 255 included: nothing
    EXPECT_EQ(GetSfx("Beep.wav"), SFX_NONE);
    // Slot 7 becomes the only free slot, so the next load has to land there.
    sfxList[7].scope = SCOPE_NONE;
    LoadSfx("Beep.wav", 1, SCOPE_GLOBAL);
    EXPECT_EQ(GetSfx("Beep.wav"), 7);

#if KOBU_LEGACY
    LoadSfxToSlot("Beep.wav", 7, SCOPE_STAGE); // taken: nothing
    EXPECT_EQ(sfxList[7].scope, SCOPE_GLOBAL);
    sfxList[9].scope = SCOPE_NONE;
    // LoadSfxToSlot fills a named free slot and sets a play limit of 1.
    LoadSfxToSlot("Beep.wav", 9, SCOPE_STAGE);
    EXPECT_EQ(sfxList[9].scope, SCOPE_STAGE);
    EXPECT_EQ(sfxList[9].maxConcurrentPlays, 1);
    EXPECT_EQ(sfxList[9].sampleCount, 4u);
#endif

    // The sample pool has no room: the slot is taken without samples.
    ResetStorage(PoolSfx);
    static float *filler = nullptr;
    // Fills the sample pool to within 40 of its size, which leaves too little room for Beep.wav's
    // samples.
    AllocStorage(&filler, storagePools[PoolSfx].size - 40, PoolSfx, 0);
    ASSERT_NE(filler, nullptr);
    // ReadSfxFile writes straight into slot 20, which is not free-searched.
    ReadSfxFile("Beep.wav", 20, 1, SCOPE_GLOBAL);
    EXPECT_EQ(sfxList[20].scope, SCOPE_GLOBAL);
    EXPECT_EQ(sfxList[20].samples, nullptr);
    EXPECT_EQ(sfxList[20].sampleCount, 0u);
}

TEST_F(SfxFile, AFileInTheDataPackReadsAsALooseOne)
{
    const std::string wav = WriteWav(WavSamples16({-32768, 32767, 0}));
    // The third field marks the entry as scrambled. The reader still gives the same floats as for
    // a loose file.
    WriteTestPack("Sounds.kobu", {{"Data/SoundFX/Packed.wav", std::vector<uint8_t>(wav.begin(), wav.end()), true}});
    ASSERT_TRUE(LoadDataPack("Sounds.kobu", 1));
    LoadSfx("Packed.wav", 1, SCOPE_GLOBAL);
    ASSERT_EQ(sfxList[0].sampleCount, 3u);
    EXPECT_EQ(sfxList[0].samples[0], -0.75f);
    EXPECT_EQ(sfxList[0].samples[2], 0.0f);
}

} // namespace
