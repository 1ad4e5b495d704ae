#include "Legacy/Script/LegacyScript.hpp"

namespace Legacy {

int32_t deviceType;
int32_t language;
int32_t v3::platformID;
int32_t v3::keyPressAnyStart;

void v3::ClearScriptData() {}
void v4::ClearScriptData() {}

} // namespace Legacy
