#pragma once
// Shared set-up of the model and 3D scene tests: the pools, empty model and scene tables around each
// test, and a helper that writes model files into the test's own data folder.

#include <gtest/gtest.h>

#include <string>

#include "Core/Storage.hpp"
#include "Graphics/Models.hpp"
#include "Graphics/Scene3D.hpp"
#include "fixtures/ModelWriter.hpp"
#include "support/TempDir.hpp"

inline void Reset3DState()
{
    if (!storagePools[PoolStage].data) {
        storageInitFailPool = -1;
        InitStorage();
    }
    ReleaseAll3DResources();
    ResetStorage(PoolStage);
}

inline void SaveModel(const std::string &name, const ModelFileSpec &spec)
{
    WriteWholeFile("Data/Meshes/" + name, WriteModelFile(spec));
}

inline void SaveModelBytes(const std::string &name, const std::string &bytes)
{
    WriteWholeFile("Data/Meshes/" + name, bytes);
}

class Model3DTest : public ::testing::Test {
protected:
    void SetUp() override { Reset3DState(); }
    void TearDown() override { Reset3DState(); }
    TempDir dir{"models"};
};
