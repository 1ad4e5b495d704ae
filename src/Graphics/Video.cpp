#include "Graphics/Video.hpp"

#include "Core/EngineCore.hpp"
#include "Scene/SceneInfo.hpp"

void ProcessVideo()
{
    sceneInfo.state = engineCore.savedState;
}
