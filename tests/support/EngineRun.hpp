#pragma once
// Tests that run the whole engine (start-up, frames, shutdown) in the test process: the
// engine-wide state each starts from, and what a run leaves behind (pools, mods, the game-logic
// library, the scene list pointers) released and reset afterwards.

#include <gtest/gtest.h>

#include "Core/GameLink.hpp"

class EngineRunTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine core, scene state, platform and audio channels as a fresh process has them.
    static void ResetEngine();

private:
    char savedName[sizeof(gameLogicName)] = {};
};
