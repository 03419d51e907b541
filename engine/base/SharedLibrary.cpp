/*
 * Opens a library through SDL when constructed and looks up its functions on request, reporting
 * failures through logOnce.
 */
#include "engine/base/SharedLibrary.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* name, const char* tag, const char* without)
    : handle_(SDL_LoadObject(name)), name_(name), tag_(tag), without_(without) {
    if (!handle_) logMissing(std::string("cannot open ") + name_ + " (" + SDL_GetError() + ")");
}

void* SharedLibrary::address(const char* symbol) const {
    void* found = handle_ ? SDL_LoadFunction(handle_, symbol) : nullptr;
    // Logged only when the library did open; otherwise the constructor has already reported it,
    // and a look-up just returns null.
    if (handle_ && !found) logMissing(std::string(name_) + " has no " + symbol);
    return found;
}

void SharedLibrary::logMissing(const std::string& what) const {
    logOnce(tag_, name_, what + "; " + without_);
}

} // namespace engine
