#pragma once
// The platform layer: everything the engine asks of the system besides files. Two implementations
// stand behind these declarations: Platform/Sdl (the programs) and Platform/Headless (the tests).

#include "Platform/Library.hpp"
#include "Platform/PlatformAudio.hpp"
#include "Platform/PlatformEvents.hpp"
#include "Platform/PlatformInput.hpp"
#include "Platform/PlatformPresent.hpp"
#include "Platform/PlatformTime.hpp"
#include "Platform/PlatformWindow.hpp"
