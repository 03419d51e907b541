#pragma once

// Internal to the layout loader: reads one node object of a layout file.

#include "engine/base/Types.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Where the loader's problem lines go: the engine log, and the caller's list
// when one was given.
class LayoutLog {
public:
    LayoutLog(std::string fileName, std::vector<std::string>* lines) : fileName_(std::move(fileName)), lines_(lines) {}
    const std::string& fileName() const { return fileName_; }
    // Writes `file: text`.
    void line(const std::string& text) const;

private:
    std::string fileName_;
    std::vector<std::string>* lines_;
};

// Typed access to the fields of one node object. A field of the wrong type is
// logged (naming the file and the node) and reads as absent, so the node
// keeps its default. Fields never read are reported as unknown keys, which
// catches misspelt names in hand-written files.
class LayoutReader {
public:
    LayoutReader(const nlohmann::json& object, const LayoutLog& log, std::string path);

    const std::string& path() const { return path_; }
    const LayoutLog& log() const { return log_; }
    bool has(const char* key) const;

    std::optional<float> number(const char* key);
    std::optional<int> integer(const char* key);
    std::optional<bool> boolean(const char* key);
    std::optional<std::string> string(const char* key);
    // [x, y]
    std::optional<Vec2> vec2(const char* key);
    // [width, height]
    std::optional<Size> size(const char* key);
    // [x, y, width, height]
    std::optional<Rect> rect(const char* key);
    // A number for both axes, or [x, y].
    std::optional<Vec2> scale(const char* key);
    // A number (degrees about z), or [x, y, z].
    std::optional<Vec3> rotation(const char* key);
    // [r, g, b] with 0..255 each, or "#rrggbb".
    std::optional<Color3B> color(const char* key);
    // The raw value, for the loader's "children".
    const nlohmann::json* raw(const char* key);

    // Writes one line: `file: node "path": text`.
    void warn(const std::string& text) const;
    // Logs every key that no accessor asked for.
    void reportUnknownKeys() const;

private:
    const nlohmann::json* field(const char* key);
    void wrongType(const char* key, const char* expected) const;
    std::optional<float> component(const nlohmann::json& value) const;

    const nlohmann::json& object_;
    const LayoutLog& log_;
    std::string path_;
    std::set<std::string> read_;
};

} // namespace engine
