// Arbitrary bytes as a sprite sheet's frame list: a list of frames with sizes
// that are not negative, or a reason.

#include "FuzzCheck.h"

#include "engine/scene/SpriteFrameList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto list = engine::parseSpriteFrameList(fuzz::textOf(data, size), error);
    fuzz::check(list.has_value() || !error.empty());
    if (!list) return 0;
    for (const engine::SpriteFrameEntry& frame : list->frames) {
        fuzz::check(!frame.name.empty());
        fuzz::check(frame.rect.size.width >= 0.0f && frame.rect.size.height >= 0.0f);
    }
    return 0;
}
