// Fuzz target: any bytes as a generation 3 or 4 animation file, through LoadAnimation; then every
// animation it added (and a few past them) is stepped and drawn in each rotation style's way with
// the objects of both generations, and its hitboxes are read. The sheets the file names are missing
// (the gif target covers sheets); the pool holds a pattern so that the blits read real pixels.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.hpp"
#include "LegacyDrawFuzzHelpers.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/Sprites.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    PrepareLegacyDrawing(424);
    Legacy::ClearAnimationData();
    // Sheets at the pool's start and end, so frames whose sheet list points at them read near both edges.
    Legacy::surfaces[0] = {"Data/Sprites/Start.gif", 64, 64, 6, 0};
    Legacy::surfaces[1] = {"Data/Sprites/End.gif", 64, 64, 6, Legacy::GFX_POOL_SIZE - 100};
    FuzzDataFile("Data/Animations/Fuzz.ani", data, size);

    Legacy::AnimationFile *file = Legacy::LoadAnimation("Fuzz.ani");
    FuzzCheck(file == &Legacy::animationFileList[0], "first file entry");
    FuzzCheck(Legacy::animationCount <= Legacy::ANIMATION_COUNT && Legacy::animFrameCount <= Legacy::ANIMFRAME_COUNT &&
                  Legacy::hitboxCount <= Legacy::HITBOX_SET_COUNT,
              "table counts");
    FuzzCheck(file->animListOffset + file->animationCount <= Legacy::animationCount, "file animations");

    Legacy::v3::ObjectScript script3{};
    Legacy::v4::ObjectScript script4{};
    script3.animFile = script4.animFile = file;
    Legacy::v3::Object object{};
    Legacy::v4::Entity entity{};
    volatile int32_t sum = 0;
    for (int32_t a = 0; a < file->animationCount + 3 && a < 260; ++a) {
        object.Animation = (uint8_t)a;
        entity.animation = (uint8_t)a;
        for (int32_t step = 0; step < 6; ++step) {
            object.Direction = (uint8_t)(step & 3);
            entity.direction = (uint8_t)((step + a) % 5);
            object.Rotation = step * 97 - 100;
            entity.rotation = step * 211 - 300;
            object.AnimationSpeed = step * 60;
            Legacy::v3::ProcessAnimation(&script3, &object);
            Legacy::v4::ProcessAnimation(&script4, &entity);
            Legacy::v3::DrawObjectAnimation(&script3, &object, 200, 120);
            Legacy::v4::DrawObjectAnimation(&script4, &entity, -20, 230);
            const Legacy::HitboxBox box = Legacy::GetFrameHitbox(file, a, object.Frame, step);
            sum = sum + box.left + box.bottom;
        }
    }
    Legacy::LoadAnimation("fuzz.ANI");
    return 0;
}
