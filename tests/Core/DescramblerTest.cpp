/*
 * Checks that a file scrambled in one pass can be descrambled piece by piece from positions set
 * directly, and that the keys change with the path and the size but not with letter case or slash
 * direction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Core/Descrambler.hpp"
#include "fixtures/PackFixture.hpp"

namespace {

TEST(Descrambler, AnyPositionCanBeReachedWithoutPassingTheBytesBefore)
{
    const std::vector<uint8_t> plain = PatternBytes(1000, 3);
    std::vector<uint8_t> scrambled = plain;
    DescramblerState whole;
    ASSERT_TRUE(SetupFileKeys(&whole, "Data/Sprites/Player.bin", 1000));
    ScrambleBytes(&whole, scrambled.data(), (int32_t)scrambled.size());
    EXPECT_EQ(whole.position, 1000u);
    EXPECT_NE(scrambled, plain);

    // Pieces in a scattered order, each from a position set directly, give the plain bytes back.
    std::vector<uint8_t> back = scrambled;
    DescramblerState state;
    SetupFileKeys(&state, "DATA\\sprites\\PLAYER.BIN", 1000); // the same entry, named as a lookup would
    // The pieces cover bytes 0 to 1000 exactly once, with a zero-length piece at 9: 0+1, 1+8,
    // 9+500, 509+13 and 522+471 reach 993, and 993+7 is done first.
    const int32_t pieces[][2] = {{993, 7}, {0, 1}, {1, 8}, {9, 0}, {9, 500}, {509, 13}, {522, 471}};
    for (const auto &piece : pieces) {
        SetDescramblerPosition(&state, piece[0]);
        DescrambleBytes(&state, back.data() + piece[0], piece[1]);
        EXPECT_EQ(state.position, (uint32_t)(piece[0] + piece[1]));
    }
    EXPECT_EQ(back, plain);

    SkipDescrambler(&state, 5);
    EXPECT_EQ(state.position, 998u); // the last piece ended at 993
}

TEST(Descrambler, KeysDependOnThePathAndTheSize)
{
    auto scramble = [](const char *path, int32_t size) {
        // Zero bytes are scrambled, so any change the keys make shows in the output; only 64 bytes
        // are processed even when the size argument is 65.
        std::vector<uint8_t> bytes(64, 0);
        DescramblerState state;
        SetupFileKeys(&state, path, size);
        ScrambleBytes(&state, bytes.data(), (int32_t)bytes.size());
        return bytes;
    };
    const std::vector<uint8_t> base = scramble("Data/Game/GameConfig.bin", 64);
    EXPECT_NE(base, std::vector<uint8_t>(64, 0));
    EXPECT_NE(base, scramble("Data/Game/GameConfig.bim", 64));
    EXPECT_NE(base, scramble("Data/Game/GameConfig.bin", 65));
    EXPECT_EQ(base, scramble("data/game/gameconfig.bin", 64));
}

} // namespace
