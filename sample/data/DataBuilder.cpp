// Writes the sample game's data folder: the game configuration, one stage with its configuration,
// scene file and tiles, the static variables of the Orbiter class, and the sprites (SpriteData.cpp).
//
// Usage: sample_data_builder <run folder> [<generation 3 game folder>]   (the files go to <run folder>/Data/...)

#include <cstdio>
#include <string>

#include "Core/Hash.hpp"
#include "LegacySample.hpp"
#include "ModData.hpp"
#include "MoverData.hpp"
#include "NoticeFontData.hpp"
#include "ParallaxStage.hpp"
#include "PlayerStage.hpp"
#include "SampleAudio.hpp"
#include "SpinnerData.hpp"
#include "Scene/StaticVariables.hpp"
#include "SpriteData.hpp"
#include "fixtures/GameConfigWriter.hpp"
#include "fixtures/SceneWriters.hpp"

namespace {

GameConfigData GameConfig()
{
    GameConfigData data;
    data.title = "KOBU Sample";
    data.subtitle = "A ticker and a few orbiters";
    data.version = "1.0";
    // The start scene lets through the entities whose filter has bit 1 (value 2).
    data.categories = {{"Sample", {{"Start", "Sample", "1", 2}}}};
    data.sfx = {{"Beep.wav", 2}};
    return data;
}

StageConfigData StageConfig()
{
    StageConfigData data;
    data.objects = {"Ticker", "Orbiter", "Mover", "Jukebox"};
    data.objects.push_back("Player");
    AddSpriteClasses(data);
    data.objects.push_back("Spinner");
    return data;
}

SceneFileData Scene()
{
    SceneClass ticker;
    ticker.name = "Ticker";
    ticker.entities = {{0, 64 << 16, 64 << 16, {}}};

    // The last orbiter is for scenes with filter bit 0 only: the start scene leaves it out.
    SceneClass orbiter;
    orbiter.name = "Orbiter";
    orbiter.attributes = {{"filter", SceneUInt8}, {"radius", SceneInt32}, {"speed", SceneInt32}};
    orbiter.entities = {{1, 96 << 16, 160 << 16, {0x02, 24, 8}},
                        {2, 212 << 16, 160 << 16, {0x03, 40, -4}},
                        {3, 328 << 16, 160 << 16, {0x02, 16, 16}},
                        {4, 212 << 16, 96 << 16, {0x01, 56, 2}}};

    SceneFileData data;
    data.layers = ParallaxLayers();
    data.classes = {ticker, orbiter, MoverSceneClass()};
    AddPlayerStage(data);
    AddSpriteEntities(data);
    data.classes.push_back(SpinnerSceneClass());
    return data;
}

std::vector<StaticVariableEntry> OrbiterStatics()
{
    StaticVariableEntry color;
    color.type = 2; // uint32, right after the 4-byte block header
    color.withValues = true;
    color.values = {0x40E0A0};
    return {color};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 4) {
        fprintf(stderr, "usage: %s <run folder> [<generation 3 game folder> [<generation 4 game folder>]]\n", argv[0]);
        return 2;
    }
    const std::string root = std::string(argv[1]) + "/";

    char staticPath[64];
    StaticVariablePath(staticPath, sizeof(staticPath), HashName("Orbiter"));

    const struct {
        std::string path;
        std::string bytes;
    } files[] = {
        {"Data/Game/GameConfig.bin", WriteGameConfig(GameConfig())},
        {"Data/Stages/Sample/StageConfig.bin", WriteStageConfig(StageConfig())},
        {"Data/Stages/Sample/TileConfig.bin", PlayerTileConfig()},
        {"Data/Stages/Sample/Scene1.bin", WriteSceneFile(Scene())},
        {"Data/Stages/Sample/16x16Tiles.gif", ParallaxTiles()},
        {staticPath, WriteStaticVariables(OrbiterStatics())},
        {"Data/Meshes/Cube.bin", SpinnerModel()},
    };
    for (const auto &file : files) {
        if (!WriteDataFile(root + file.path, file.bytes)) {
            fprintf(stderr, "sample_data_builder: cannot write %s%s\n", root.c_str(), file.path.c_str());
            return 1;
        }
    }
    if (!WriteSampleAudio(root))
        return 1;
    if (!WriteNoticeFont(root))
        return 1;
    WriteSampleMod(root);
    if (!WriteSpriteData(root)) {
        fprintf(stderr, "sample_data_builder: cannot write the sprite files under %s\n", root.c_str());
        return 1;
    }
    if (argc >= 3 && !WriteLegacySample(argv[2])) {
        fprintf(stderr, "sample_data_builder: cannot write the generation 3 game under %s\n", argv[2]);
        return 1;
    }
    if (argc >= 4 && !WriteLegacySample(argv[3], 4)) {
        fprintf(stderr, "sample_data_builder: cannot write the generation 4 game under %s\n", argv[3]);
        return 1;
    }
    return 0;
}
