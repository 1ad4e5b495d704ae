// The generation 3 player control: a player's control flags from controller 1, from the follow
// history (a follower repeats player 1 with a delay), and the history itself.

#include "Legacy/World/ObjectPasses.hpp"

#include "Input/Controllers.hpp"

namespace Legacy::v3 {

// There is one shift register per flag, in the order ShiftFlags builds them; each step pushes the
// newest state into bit 0.
uint16_t playerInputHistory[6];
HistoryPosition playerPositionHistory[16];
uint8_t historyWritePos = 0;
uint8_t historyReadPos = 1;

namespace {

void ShiftFlags(const Player &player)
{
    const uint8_t flags[6] = {player.Up, player.Down, player.Left, player.Right, player.JumpPress, player.JumpHold};
    for (int32_t f = 0; f < 6; ++f)
        playerInputHistory[f] = (uint16_t)((playerInputHistory[f] << 1) | (flags[f] ? 1 : 0));
}

void RecordPosition(const Player &player)
{
    playerPositionHistory[historyWritePos].x = (int16_t)IntegerPosition(player.XPos);
    playerPositionHistory[historyWritePos].y = (int16_t)IntegerPosition(player.YPos);
    historyWritePos = (uint8_t)((historyWritePos + 1) & 15);
    // Read stays one slot past the next write. After writing slot 5, write becomes 6 and read
    // becomes 7, the record made 14 steps before slot 5's.
    historyReadPos = (uint8_t)((historyWritePos + 1) & 15);
}

// Bit 15 holds the flag as it was shifted in 15 steps ago.
uint8_t Oldest(int32_t flag) { return (uint8_t)((playerInputHistory[flag] >> 15) & 1); }

} // namespace

void ProcessPlayerControl(Player *player)
{
    if (!player)
        return;
    // Positions are recorded only with more than one player, and only by a player not following
    // player 1.
    const bool records = playerCount > 1 && !player->FollowPlayer1;
    switch (player->ControlMode) {
        // This mode reads no input: it keeps the current flags and only logs them.
        case -1:
            if (records) {
                ShiftFlags(*player);
                RecordPosition(*player);
            }
            break;
        // This mode replays the history without shifting it: it takes the 15-step-old flags and,
        // when there is an object, the position at the read slot.
        case 1: {
            player->Up = Oldest(HISTORY_UP);
            player->Down = Oldest(HISTORY_DOWN);
            player->Left = Oldest(HISTORY_LEFT);
            player->Right = Oldest(HISTORY_RIGHT);
            player->JumpPress = Oldest(HISTORY_JUMPPRESS);
            player->JumpHold = Oldest(HISTORY_JUMPHOLD);
            if (player->objectPtr) {
                const HistoryPosition &position = playerPositionHistory[historyReadPos & 15];
                player->objectPtr->XPos = PositionFromInteger(position.x);
                player->objectPtr->YPos = PositionFromInteger(position.y);
            }
            break;
        }
        default: {
            const ControllerState &pad = controllers[1];
            const AnalogStickState &stick = stickL[1];
            player->Up = pad.keyUp.down || stick.keyUp.down;
            player->Down = pad.keyDown.down || stick.keyDown.down;
            player->Left = pad.keyLeft.down || stick.keyLeft.down;
            player->Right = pad.keyRight.down || stick.keyRight.down;
            // Left and right held together cancel to neither.
            if (player->Left && player->Right) {
                player->Left = 0;
                player->Right = 0;
            }
            // Any of A, B or C counts, with held and newly pressed kept apart.
            player->JumpHold = pad.keyA.down || pad.keyB.down || pad.keyC.down;
            player->JumpPress = pad.keyA.press || pad.keyB.press || pad.keyC.press;
            // The flag history shifts on every step of this mode, whether or not positions are
            // recorded.
            ShiftFlags(*player);
            if (records)
                RecordPosition(*player);
            break;
        }
    }
}

} // namespace Legacy::v3
