/*
 * Checks which libraries are to be opened ahead of use, and then that a plan is carried out as far
 * as it can be. The planning tests compare names worked out from plain strings and flags. The
 * later ones build plans by hand from C library parts, missing names and a symlink, so they need
 * no GL driver. What was opened is read from join(), which lists it in the plan's order with the
 * driver last.
 */
#include "platform/desktop/LibraryPreload.h"

#include "engine/audio/MixerLibrary.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// An empty videoDriver, driversPath or glLibrary means that the setting was not given.
struct PlanCase {
    const char* what;
    const char* videoDriver;
    const char* driversPath;
    const char* glLibrary;
    Strings libraries;
    // A library whose own folder leads to the driver, used to find it without knowing the path
    // beforehand.
    const char* driverBeside;
    // A folder that holds the driver itself; it stays empty unless a drivers path was given.
    const char* driverFolder;
};

TEST(LibraryPreload, PlansWhatTheVideoDriverWillLoad) {
    // A GL library given by path replaces only the first entry, and Mesa's own library still
    // follows it. Of "/opt/dri:/usr/dri" only the part before the colon is kept.
    const PlanCase cases[] = {
        {"SDL's own choice is X11: GLX", "", "", "", {"libGL.so.1", "libGLX_mesa.so.0"}, "libGLX_mesa.so.0", ""},
        {"X11", "x11", "", "", {"libGL.so.1", "libGLX_mesa.so.0"}, "libGLX_mesa.so.0", ""},
        {"off screen: EGL", "offscreen", "", "", {"libEGL.so.1", "libEGL_mesa.so.0"}, "libEGL_mesa.so.0", ""},
        {"Wayland: EGL", "wayland", "", "", {"libEGL.so.1", "libEGL_mesa.so.0"}, "libEGL_mesa.so.0", ""},
        {"SDL told which GL library to load",
         "x11",
         "",
         "/opt/gl/libGL.so.1",
         {"/opt/gl/libGL.so.1", "libGLX_mesa.so.0"},
         "libGLX_mesa.so.0",
         ""},
        {"Mesa told where its drivers are: the first folder",
         "x11",
         "/opt/dri:/usr/dri",
         "",
         {"libGL.so.1", "libGLX_mesa.so.0"},
         "libGLX_mesa.so.0",
         "/opt/dri"},
    };
    for (const PlanCase& c : cases) {
        const auto plan = desktop::desktopPreloadPlan(c.videoDriver, c.driversPath, c.glLibrary, true);
        EXPECT_EQ(plan.libraries, c.libraries) << c.what;
        EXPECT_EQ(plan.driverBeside, c.driverBeside) << c.what;
        EXPECT_EQ(plan.driverFolder, c.driverFolder) << c.what;
        EXPECT_EQ(plan.driver, "swrast_dri.so") << c.what;
    }
}

TEST(LibraryPreload, AnotherVendorsGlGetsOnlyItsLoaderOpenedAhead) {
    for (const char* video : {"x11", "offscreen"}) {
        // A drivers path is passed on purpose: with a vendor other than Mesa it must be dropped
        // and not end up in the plan.
        const auto plan = desktop::desktopPreloadPlan(video, "/opt/dri", "", false);
        EXPECT_EQ(plan.libraries.size(), 1u) << video;
        EXPECT_TRUE(plan.driver.empty()) << video;
        EXPECT_TRUE(plan.driverBeside.empty()) << video;
        EXPECT_TRUE(plan.driverFolder.empty()) << video;
    }
}

TEST(LibraryPreload, PlansTheMixerApartFromTheVideoDriverWithNoGlDriver) {
    const auto plan = desktop::soundPreloadPlan();
    EXPECT_EQ(plan.libraries, Strings{engine::MixerLibrary::kLibraryName});
    EXPECT_TRUE(plan.driver.empty());
    for (bool mesa : {true, false}) {
        // The mixer must stay out of the video plan for either vendor, since it has a plan of its
        // own.
        const auto video = desktop::desktopPreloadPlan("x11", "", "", mesa);
        EXPECT_EQ(std::count(video.libraries.begin(), video.libraries.end(), engine::MixerLibrary::kLibraryName), 0)
            << mesa;
    }
}

TEST(LibraryPreload, OpensWhatExistsAndSkipsWhatDoesNot) {
    desktop::LibraryPreload::Plan plan;
    // The missing library comes first, to show that a failure does not stop the ones after it.
    plan.libraries = {"libtessavo-no-such-library.so.1", "libm.so.6"};
    // Beside libm there is no "dri" folder holding this driver: skipped too.
    plan.driverBeside = "libm.so.6";
    plan.driver = "tessavo_no_such_dri.so";
    desktop::LibraryPreload preload(plan);
    EXPECT_EQ(preload.join(), Strings{"libm.so.6"});
    // Joining again changes nothing.
    EXPECT_EQ(preload.join(), Strings{"libm.so.6"});
}

TEST(LibraryPreload, OpensTheDriverAfterTheLibraries) {
    // A stand-in driver: a link to a library every process has.
    void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD only gives a handle if the library is already in the process, so null would mean
    // there is no loaded file to link to.
    ASSERT_NE(libm, nullptr);
    link_map* map = nullptr;
    ASSERT_EQ(dlinfo(libm, RTLD_DI_LINKMAP, &map), 0);
    testsupport::TempFolder folder;
    // The link needs the full path of the loaded file, which the link map holds. It is read before
    // dlclose, as the map belongs to the loader.
    std::filesystem::create_symlink(map->l_name, folder.path() / "stand_in_dri.so");
    dlclose(libm);
    desktop::LibraryPreload::Plan plan;
    plan.libraries = {"libm.so.6", "libc.so.6"};
    plan.driverFolder = folder.path().string();
    plan.driver = "stand_in_dri.so";
    desktop::LibraryPreload preload(plan);
    // Libraries are reported by the names in the plan, but the driver by its full path.
    EXPECT_EQ(preload.join(), (Strings{"libm.so.6", "libc.so.6", (folder.path() / "stand_in_dri.so").string()}));
}

TEST(LibraryPreload, OpensTheDriverFromTheFolderItIsGiven) {
    desktop::LibraryPreload::Plan plan;
    // With no libraries in the plan and no such folder, nothing can be opened and the list stays
    // empty.
    plan.driverFolder = "/tessavo/no/such/folder";
    plan.driver = "swrast_dri.so";
    desktop::LibraryPreload missing(plan);
    EXPECT_TRUE(missing.join().empty());
}

} // namespace
