// Arbitrary values as the store could hold them (a foreign or damaged file
// holds anything), read as every type the game asks for.

#include "FuzzCheck.h"

#include "engine/storage/StoredValue.h"

#include <cmath>
#include <cstring>

namespace {

// The first byte picks the stored type, the rest is its content.
engine::StoredValue valueOf(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    const std::uint8_t kind = data[0] % 4;
    ++data;
    --size;
    if (kind == 1 && size >= sizeof(std::int64_t)) {
        std::int64_t i = 0;
        std::memcpy(&i, data, sizeof i);
        return i;
    }
    if (kind == 2 && size >= sizeof(double)) {
        double d = 0.0;
        std::memcpy(&d, data, sizeof d);
        return d;
    }
    if (kind == 3) return fuzz::textOf(data, size);
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::StoredValue value = valueOf(data, size);
    const auto asInt = engine::storedAsInteger(value);
    const auto asFloat = engine::storedAsFloat(value);
    (void)engine::storedAsBool(value);
    const auto asText = engine::storedAsString(value);
    fuzz::check(asText.has_value() != std::holds_alternative<std::monostate>(value));
    if (asFloat && std::holds_alternative<std::int64_t>(value)) fuzz::check(std::isfinite(*asFloat));
    // A number read as text reads back as the same integer.
    if (asInt && asText && !std::holds_alternative<std::string>(value) && !std::holds_alternative<double>(value)) {
        fuzz::check(engine::storedAsInteger(engine::StoredValue(*asText)) == asInt);
    }
    return 0;
}
