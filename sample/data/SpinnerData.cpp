/*
 * Builds the Spinner's cube model file, two-framed with a second scale of 1.25, and its class
 * record with one entity at pixel (372, 52).
 */
#include "SpinnerData.hpp"

#include "fixtures/ModelWriter.hpp"

std::string SpinnerModel()
{
    return WriteModelFile(CubeModelSpec(true, {1.0f, 1.25f}));
}

SceneClass SpinnerSceneClass()
{
    SceneClass spinner;
    spinner.name = "Spinner";
    spinner.entities = {{7, 372 << 16, 52 << 16, {}}};
    return spinner;
}
