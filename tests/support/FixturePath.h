#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A file under tests/fixtures (beside the resource root of the source tree).
inline std::string fixturePath(const std::string& name) {
    return (std::filesystem::path(TESSAVO_RESOURCES).parent_path() / "tests" / "fixtures" / name).string();
}

} // namespace testing_support
