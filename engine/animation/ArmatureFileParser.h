#pragma once

#include "engine/animation/ArmatureData.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ArmatureParseResult {
    std::optional<ArmatureData> data;  // none when the text is no armature at all
    std::vector<std::string> problems; // one line each, naming the file and the place
};

// Reads our armature format (docs/animation-format.md). Keeps what it can: a
// bad key frame or track is reported and skipped. Touches no engine state,
// so loader threads may call it. Without a "name" the armature is named
// after the file ("soundButtonEffect.ExportJson" gives "soundButtonEffect").
ArmatureParseResult parseArmatureFile(const std::string& text, const std::string& fileName);

} // namespace engine
