#include "Scene/LayerScroll.hpp"

void UpdateLayerScroll() {}
