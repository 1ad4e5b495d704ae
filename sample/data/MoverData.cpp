/*
 * Builds the Mover's class record: one entity at pixel (212, 200), shifted into 16.16 fixed point.
 */
#include "MoverData.hpp"

SceneClass MoverSceneClass()
{
    SceneClass mover;
    mover.name = "Mover";
    mover.entities = {{5, 212 << 16, 200 << 16, {}}};
    return mover;
}
