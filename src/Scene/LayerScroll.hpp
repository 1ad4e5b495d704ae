#pragma once
// Per-frame scrolling of the tile layers. Until it lands the running pass calls this empty form.

void UpdateLayerScroll();
