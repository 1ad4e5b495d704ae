#pragma once
// Stand-ins for what the mod loader calls in parts of the engine that other work brings. Each
// stand-in names the operation it stands for; its body becomes that call once the owner lands.

// For the mod logic layer: drops the state hooks, object hooks and saved class copies that mods
// registered (everything besides the callback lists that holds a mod's function objects).
void StandInReleaseModRegistrations();
