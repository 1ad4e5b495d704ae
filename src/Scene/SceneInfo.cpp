/*
 * Provides storage for the single shared scene-state record declared by the scene header.
 */
#include "Scene/SceneInfo.hpp"

SceneInfo sceneInfo;
