/*
 * Locates a file argument without throwing on filesystem errors: a folder, a missing path or a
 * failed absolute() all fall through to the lookup by resource name.
 */
#include "FileArgument.h"

#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <system_error>

namespace sim {

std::string resolveFileArgument(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
        if (!ec) return absolute.string();
    }
    const std::string found = engine::FileUtils::getInstance().fullPathForFilename(file);
    return found.empty() ? file : found;
}

} // namespace sim
