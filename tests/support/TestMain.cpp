// The test binaries' entry: whichever way they are started (ctest, by hand,
// a debugger), they draw off screen, play into SDL's dummy driver, find the
// game's resources and keep any default progress store inside the build tree.
// Routes build the game's scenes, as the application wires them at start-up.
#include "scenes/SceneFactory.h"
#include "services/Manager.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TESSAVO_RESOURCES", TESSAVO_RESOURCES, 0);
    setenv("XDG_DATA_HOME", TESSAVO_TEST_DATA_HOME, 1);
    Manager::setSceneFactory(createSceneFor);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
