/*
 * Opens shared libraries on a background thread so that later opens find them loaded. A plan
 * function chooses the names, the constructor starts the thread on its own copy of the plan, and
 * join() waits and gives the names that opened. Outside Linux the thread opens nothing and the
 * list stays empty.
 */
#include "platform/desktop/LibraryPreload.h"

#include "engine/audio/MixerLibrary.h"

#include <utility>

#ifdef __linux__
#include <dlfcn.h>
#include <limits.h>
#endif

namespace desktop {
namespace {

#ifdef __linux__
// The same flags SDL and Mesa open with, so their own open only counts a reference.
void* openLibrary(const std::string& name) { return dlopen(name.c_str(), RTLD_NOW | RTLD_NODELETE); }

// Asks the loader which folder the library really came from, as it was opened by bare name; empty
// on failure.
std::string folderOf(void* library) {
    char origin[PATH_MAX] = {};
    if (!library || dlinfo(library, RTLD_DI_ORIGIN, origin) != 0) return "";
    return origin;
}
#endif

std::vector<std::string> preload(const LibraryPreload::Plan& plan) {
    std::vector<std::string> opened;
#ifdef __linux__
    std::string driverFolder = plan.driverFolder;
    for (const std::string& name : plan.libraries) {
        void* library = openLibrary(name);
        if (!library) continue;
        opened.push_back(name);
        // A given folder takes precedence. Otherwise a library found in /usr/lib/x makes the
        // driver folder /usr/lib/x/dri; if neither is known, the driver is skipped.
        if (driverFolder.empty() && name == plan.driverBeside) {
            const std::string folder = folderOf(library);
            if (!folder.empty()) driverFolder = folder + "/dri";
        }
    }
    if (!plan.driver.empty() && !driverFolder.empty()) {
        const std::string path = driverFolder + "/" + plan.driver;
        if (openLibrary(path)) opened.push_back(path);
    }
#else
    (void)plan;
#endif
    return opened;
}

} // namespace

LibraryPreload::LibraryPreload(Plan plan) : thread_([this, plan = std::move(plan)] { opened_ = preload(plan); }) {}

// Destroying a thread that is still joinable would terminate the program.
LibraryPreload::~LibraryPreload() { join(); }

const std::vector<std::string>& LibraryPreload::join() {
    // The check lets join() be called again, as the destructor does after an explicit call.
    if (thread_.joinable()) thread_.join();
    return opened_;
}

LibraryPreload::Plan desktopPreloadPlan(const std::string& videoDriver, const std::string& driversPath,
                                        const std::string& glLibrary, bool mesa) {
    LibraryPreload::Plan plan;
    const bool egl = videoDriver == "offscreen" || videoDriver == "wayland" || videoDriver == "kmsdrm";
    plan.libraries.push_back(!glLibrary.empty() ? glLibrary : egl ? "libEGL.so.1" : "libGL.so.1");
    if (mesa) {
        plan.driverBeside = egl ? "libEGL_mesa.so.0" : "libGLX_mesa.so.0";
        plan.libraries.push_back(plan.driverBeside);
        plan.driver = "swrast_dri.so";
        // "/a:/b" gives "/a", and a path without a colon is taken whole. An empty one stays empty,
        // which leaves preload to use the folder beside the vendor library.
        plan.driverFolder = driversPath.substr(0, driversPath.find(':'));
    }
    return plan;
}

LibraryPreload::Plan soundPreloadPlan() {
    LibraryPreload::Plan plan;
    plan.libraries.push_back(engine::MixerLibrary::kLibraryName);
    return plan;
}

} // namespace desktop
