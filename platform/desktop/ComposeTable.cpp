/*
 * Guesses from two environment variables which video driver SDL will open and, on Linux, sets
 * XCOMPOSEFILE only when the guess is not Wayland.
 */
#include "platform/desktop/ComposeTable.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace desktop {
namespace {

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The four-iterator std::equal also compares lengths, so a mere prefix of "wayland" does not
// match.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

bool sdlPicksWayland(std::string_view videoDrivers, std::string_view xDisplay) {
    if (videoDrivers.empty()) return xDisplay.empty();
    // Only the first entry counts: "Wayland,x11" gives true and "x11,wayland" false.
    return equalsIgnoringCase(videoDrivers.substr(0, videoDrivers.find(',')), "wayland");
}

void leaveComposeTableUnread() {
#ifdef __linux__
    if (sdlPicksWayland(environment("SDL_VIDEODRIVER"), environment("DISPLAY"))) return;
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

} // namespace desktop
