/*
 * Reads the fields of one JSON node object as typed values and logs what does not fit. The typed
 * accessors get the raw value through field(), which also records the key as read, then convert
 * it; they return empty when the key is absent or the value is unusable, and only the second case
 * is logged. reportUnknownKeys compares the object's keys with that record, so it has to run after
 * the last read.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

#include <cstdlib>

namespace engine {

using nlohmann::json;

// The list belongs to the caller and may be null; it must outlive the log.
void LayoutLog::line(const std::string& text) const {
    const std::string full = fileName_ + ": " + text;
    engine::log("layout", full);
    if (lines_) lines_->push_back(full);
}

// The object and the log are held by reference and must outlive the reader.
LayoutReader::LayoutReader(const json& object, const LayoutLog& log, std::string path)
    : object_(object), log_(log), path_(std::move(path)) {}

// Does not record the key, so a key tested only here is still reported as unknown.
bool LayoutReader::has(const char* key) const { return object_.contains(key); }

const json* LayoutReader::field(const char* key) {
    // Recorded even when absent. A JSON null counts as present, so "visible": null is logged as a
    // wrong type.
    read_.insert(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

const json* LayoutReader::raw(const char* key) { return field(key); }

void LayoutReader::warn(const std::string& text) const { log_.line("node \"" + path_ + "\": " + text); }

void LayoutReader::wrongType(const char* key, const char* expected) const {
    warn(std::string("\"") + key + "\" should be " + expected + "; ignored");
}

void LayoutReader::reportUnknownKeys() const {
    // Looks at this object's own keys only; child nodes have their own readers. The lines come in
    // key order, as nlohmann::json sorts its keys.
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (!read_.count(it.key())) warn("unknown key \"" + it.key() + "\" ignored");
    }
}

// Logs nothing itself, so a list with several bad parts gives one line from its accessor.
std::optional<float> LayoutReader::component(const json& value) const { return jsonFloat(value); }

std::optional<float> LayoutReader::number(const char* key) {
    const json* v = field(key);
    if (!v) return std::nullopt;
    auto number = jsonFloat(*v);
    if (!number) wrongType(key, "a number within float range");
    return number;
}

std::optional<int> LayoutReader::integer(const char* key) {
    const json* v = field(key);
    if (!v) return std::nullopt;
    auto whole = jsonInt(*v);
    if (!whole) wrongType(key, "a whole number within int range");
    return whole;
}

std::optional<bool> LayoutReader::boolean(const char* key) {
    const json* v = field(key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
        wrongType(key, "true or false");
        return std::nullopt;
    }
    return v->get<bool>();
}

std::optional<std::string> LayoutReader::string(const char* key) {
    const json* v = field(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        wrongType(key, "a string");
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::optional<Vec2> LayoutReader::vec2(const char* key) {
    const json* v = field(key);
    if (!v) return std::nullopt;
    if (v->is_array() && v->size() == 2) {
        auto x = component((*v)[0]);
        auto y = component((*v)[1]);
        // One bad part rejects the whole value: [10, "a"] does not become (10, 0).
        if (x && y) return Vec2(*x, *y);
    }
    wrongType(key, "[x, y]");
    return std::nullopt;
}

std::optional<Size> LayoutReader::size(const char* key) {
    const json* v = field(key);
    if (!v) return std::nullopt;
    if (v->is_array() && v->size() == 2) {
        auto w = component((*v)[0]);
        auto h = component((*v)[1]);
        // Zero is allowed, so [0, 0] passes and [-1, 5] is logged.
        if (w && h && *w >= 0 && *h >= 0) return Size{*w, *h};
    }
    wrongType(key, "[width, height], not negative");
    return std::nullopt;
}

std::optional<Rect> LayoutReader::rect(const char* key) {
    const json* v = field(key);
    if (!v) return std::nullopt;
    if (v->is_array() && v->size() == 4) {
        auto x = component((*v)[0]);
        auto y = component((*v)[1]);
        auto w = component((*v)[2]);
        auto h = component((*v)[3]);
        if (x && y && w && h) return Rect{{*x, *y}, {*w, *h}};
    }
    wrongType(key, "[x, y, width, height]");
    return std::nullopt;
}

std::optional<Vec2> LayoutReader::scale(const char* key) {
    const json* v = field(key);
    if (!v) return std::nullopt;
    // A plain number is tried first: 2 gives (2, 2), while [1, 2] goes on to the list check.
    if (auto both = component(*v)) return Vec2(*both, *both);
    if (v->is_array() && v->size() == 2) {
        auto x = component((*v)[0]);
        auto y = component((*v)[1]);
        if (x && y) return Vec2(*x, *y);
    }
    wrongType(key, "a number or [x, y]");
    return std::nullopt;
}

std::optional<Vec3> LayoutReader::rotation(const char* key) {
    const json* v = field(key);
    if (!v) return std::nullopt;
    // A single number turns about z alone: 90 gives (0, 0, 90).
    if (auto z = component(*v)) return Vec3(0.0f, 0.0f, *z);
    if (v->is_array() && v->size() == 3) {
        auto x = component((*v)[0]);
        auto y = component((*v)[1]);
        auto z = component((*v)[2]);
        if (x && y && z) return Vec3(*x, *y, *z);
    }
    wrongType(key, "a number or [x, y, z]");
    return std::nullopt;
}

namespace {

// The bounds given to jsonWhole mean that the cast keeps the value.
std::optional<std::uint8_t> channel(const json& value) {
    auto c = jsonWhole(value, 0, 255);
    if (!c) return std::nullopt;
    return static_cast<std::uint8_t>(*c);
}

std::optional<Color3B> hexColor(const std::string& text) {
    // The length must be exactly seven, so the short form "#fff" is refused.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    char* end = nullptr;
    // "#ff8000" parses to 0xff8000, which is split below into 255, 128 and 0. In "#12g456" parsing
    // stops at the g, so end falls short of the text's end and the color is refused.
    const unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return Color3B{static_cast<std::uint8_t>((rgb >> 16) & 0xffu), static_cast<std::uint8_t>((rgb >> 8) & 0xffu),
                   static_cast<std::uint8_t>(rgb & 0xffu)};
}

} // namespace

std::optional<Color3B> LayoutReader::color(const char* key) {
    const json* v = field(key);
    if (!v) return std::nullopt;
    if (v->is_string()) {
        // A string that does not parse falls through to the wrong-type line below.
        if (auto c = hexColor(v->get<std::string>())) return c;
    } else if (v->is_array() && v->size() == 3) {
        auto r = channel((*v)[0]);
        auto g = channel((*v)[1]);
        auto b = channel((*v)[2]);
        if (r && g && b) return Color3B{*r, *g, *b};
    }
    wrongType(key, "[r, g, b] (0..255) or \"#rrggbb\"");
    return std::nullopt;
}

} // namespace engine
