/*
 * Turns a sheet's XML property list into plain frame entries, without touching textures or files.
 * parseSpriteFrameList walks the key and value pairs of the "frames" dictionary and has readFrame
 * convert each one, with small helpers that accept either of two key spellings and pull the
 * numbers out of brace-wrapped text. A broken document gives no list, while a broken frame costs
 * just that frame and adds to the error text.
 */
#include "engine/scene/SpriteFrameList.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

using tinyxml2::XMLElement;

// The numbers of "{{1,2},{3,4}}" or "{5,6}", in order.
std::vector<float> numbersIn(const char* text) {
    std::vector<float> numbers;
    // A missing key or an empty element arrives here as null and yields no numbers, which the
    // callers treat like text with a wrong count.
    if (!text) return numbers;
    const char* p = text;
    while (*p) {
        // Braces, commas and spaces fail this test and are stepped over, so the nesting of the
        // braces is not checked: callers look at the count alone.
        if (std::strchr("+-.0123456789", *p)) {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // A lone "-" or "." looks like a start but converts to nothing; without this step the
            // loop would stay on it forever.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

// The value element that follows <key>name</key> in a <dict>.
const XMLElement* valueFor(const XMLElement* dict, const char* name) {
    for (const XMLElement* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        // A property list pairs a key with the element right after it, whatever its kind, so
        // callers check the element's name where it matters. Null when the key comes last.
        if (key->GetText() && std::strcmp(key->GetText(), name) == 0) return key->NextSiblingElement();
    }
    return nullptr;
}

const char* stringFor(const XMLElement* dict, const char* first, const char* second) {
    const XMLElement* value = valueFor(dict, first);
    // The second spelling is tried when the first key has no value element; a first element that
    // is merely empty still wins and gives null.
    if (!value) value = valueFor(dict, second);
    return value ? value->GetText() : nullptr;
}

bool boolFor(const XMLElement* dict, const char* first, const char* second) {
    const XMLElement* value = valueFor(dict, first);
    if (!value) value = valueFor(dict, second);
    // Booleans are the elements <true/> and <false/>, so the element's name is the value and a
    // missing key reads as false.
    return value && std::strcmp(value->Name(), "true") == 0;
}

std::optional<SpriteFrameEntry> readFrame(const std::string& name, const XMLElement* dict) {
    std::vector<float> rect = numbersIn(stringFor(dict, "frame", "textureRect"));
    // The rectangle is the one required field: "{{1,2},{3,4}}" passes, while "{{1,2},{0,4}}" or
    // three numbers reject the frame.
    if (rect.size() != 4 || rect[2] <= 0 || rect[3] <= 0) return std::nullopt;
    SpriteFrameEntry entry;
    entry.name = name;
    entry.rect = {{rect[0], rect[1]}, {rect[2], rect[3]}};
    entry.rotated = boolFor(dict, "rotated", "textureRotated");
    std::vector<float> offset = numbersIn(stringFor(dict, "offset", "spriteOffset"));
    if (offset.size() == 2) entry.offset = {offset[0], offset[1]};
    std::vector<float> source = numbersIn(stringFor(dict, "sourceSize", "spriteSourceSize"));
    // Without a usable source size the frame counts as untrimmed, and its own size stands in.
    entry.sourceSize = source.size() == 2 ? Size{source[0], source[1]} : entry.rect.size;
    return entry;
}

} // namespace

std::optional<SpriteFrameList> parseSpriteFrameList(const std::string& xml, std::string& error) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not XML: ") + document.ErrorStr();
        return std::nullopt;
    }
    const XMLElement* plist = document.FirstChildElement("plist");
    // A missing step leaves null for the next one, so all of these cases end in the single error
    // below.
    const XMLElement* root = plist ? plist->FirstChildElement("dict") : nullptr;
    const XMLElement* frames = root ? valueFor(root, "frames") : nullptr;
    if (!frames || std::strcmp(frames->Name(), "dict") != 0) {
        error = "no \"frames\" dictionary";
        return std::nullopt;
    }
    SpriteFrameList list;
    // Metadata is optional; without it the file name stays empty and the caller derives one from
    // the list's own name.
    if (const XMLElement* metadata = valueFor(root, "metadata")) {
        const char* file = stringFor(metadata, "textureFileName", "realTextureFileName");
        if (file) list.textureFileName = file;
    }
    for (const XMLElement* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const XMLElement* dict = key->NextSiblingElement();
        std::string name = key->GetText() ? key->GetText() : "";
        if (name.empty()) {
            // Nothing could ask for it, and "" means "no picture" to the layouts.
            error += (error.empty() ? "" : ", ") + std::string("a frame without a name");
            continue;
        }
        // When a key has no value, the next element is another key or nothing, and the frame is
        // reported as malformed.
        std::optional<SpriteFrameEntry> entry =
            dict && std::strcmp(dict->Name(), "dict") == 0 ? readFrame(name, dict) : std::nullopt;
        if (entry) {
            list.frames.push_back(std::move(*entry));
        } else {
            // Two bad frames, a and b, read: malformed frame "a", "b".
            error += (error.empty() ? "malformed frame \"" : ", \"") + name + "\"";
        }
    }
    return list;
}

} // namespace engine
