#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open TrueType fonts by file and pixel size, shared by every label. Fonts
// stay open until reset; a font that cannot be opened is logged once and
// remembered as missing.
class FontCache {
public:
    static FontCache& getInstance();
    // Closes every font (tests, shutdown).
    static void resetInstance();

    // None when the file cannot be found or opened.
    TTF_Font* getFont(const std::string& fontFile, int pixelSize);

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

private:
    FontCache() = default;
    void closeAll();

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_; // none: known missing
    bool ttfStarted_ = false;
};

} // namespace engine
