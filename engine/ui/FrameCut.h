#pragma once

#include "engine/scene/SpriteFrame.h"

namespace engine::ui {

// A frame showing only the columns [from, to) of `frame`'s untrimmed picture
// (x in points from its left edge). The result's untrimmed size is that
// strip; trimming, offsets and frames stored turned in the sheet are kept
// consistent. An empty strip gives a frame of width 0.
SpriteFrame* cutFrameColumns(const SpriteFrame& frame, float from, float to);

} // namespace engine::ui
