/*
 * Looks fonts up by file and size, starting SDL_ttf at the first request that misses the cache.
 * The cache owns the open fonts, so a pointer from getFont is dead after closeAll.
 */
#include "engine/renderer/FontCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL_ttf.h>

namespace engine {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

void FontCache::resetInstance() { getInstance().closeAll(); }

FontCache::~FontCache() { closeAll(); }

void FontCache::closeAll() {
    for (auto& [key, font] : fonts_) {
        // Fonts must be closed before TTF_Quit shuts the library down.
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
    if (ttfStarted_) {
        TTF_Quit();
        ttfStarted_ = false;
    }
}

TTF_Font* FontCache::getFont(const std::string& fontFile, int pixelSize) {
    auto key = std::make_pair(fontFile, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            logOnce("font", "ttf-init", std::string("SDL_ttf failed to start: ") + TTF_GetError());
            // Nothing is stored for this key, so the next request tries to start the library
            // again.
            return nullptr;
        }
        ttfStarted_ = true;
    }
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) path = FileUtils::getInstance().fullPathForFilename("fonts/" + fontFile);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        logOnce("font", "font:" + fontFile, "cannot open font \"" + fontFile + "\"");
    }
    // A null is stored as well, so a missing font costs no second search.
    fonts_[key] = font;
    return font;
}

} // namespace engine
