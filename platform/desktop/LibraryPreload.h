#pragma once

#include <string>
#include <thread>
#include <vector>

namespace desktop {

// What the window's GL or the sound will load, opened ahead on a thread of
// its own: loading Mesa and LLVM is the largest part of opening the window,
// and it can run while the main thread starts SDL. When SDL and the GL driver
// ask for the same files later, they are already mapped and relocated. A
// library that cannot be opened is skipped (whoever really needs it reports
// that); what was opened stays loaded for the life of the process.
class LibraryPreload {
public:
    struct Plan {
        std::vector<std::string> libraries; // opened in order
        // Opened after `libraries`, from the folder of `driverBeside` (one of
        // them) + "/dri", or from `driverFolder` when that is given.
        std::string driver;
        std::string driverBeside;
        std::string driverFolder;
    };
    explicit LibraryPreload(Plan plan);
    // Waits for the thread.
    ~LibraryPreload();
    LibraryPreload(const LibraryPreload&) = delete;
    LibraryPreload& operator=(const LibraryPreload&) = delete;

    // Waits for the thread; the names it opened (the driver by its path).
    const std::vector<std::string>& join();

private:
    // Before the thread, which may fill it before the constructor has returned.
    std::vector<std::string> opened_; // the thread's until join
    std::thread thread_;
};

// For SDL's video driver `videoDriver` (empty: SDL's own choice, X11 on a
// desktop): GLX through the GL loader and Mesa's vendor library, or EGL's
// for the off-screen and Wayland drivers; Mesa's software rasteriser, which
// serves a display without a GPU and, where Mesa ships all its drivers as
// one file, is every driver. `driversPath` is LIBGL_DRIVERS_PATH
// (its first folder wins) and `glLibrary` SDL_VIDEO_GL_DRIVER. Where the GL
// is not Mesa's (`mesa` false, see glVendorIsMesa), only the GL loader.
LibraryPreload::Plan desktopPreloadPlan(const std::string& videoDriver, const std::string& driversPath,
                                        const std::string& glLibrary, bool mesa);

// SDL_mixer and the codecs it links, which the game opens once the window is
// open and its first scene built.
LibraryPreload::Plan soundPreloadPlan();

} // namespace desktop
