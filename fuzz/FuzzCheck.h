#pragma once

// Shared by the fuzz targets: a broken promise is a crash the fuzzer keeps.

#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

inline void check(bool promise) {
    if (!promise) __builtin_trap();
}

inline std::string textOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Every malformed input logs; printing them all would drown the run.
inline void silenceLog() {
    engine::setLogSink([](std::string_view, std::string_view) {});
}

} // namespace fuzz
