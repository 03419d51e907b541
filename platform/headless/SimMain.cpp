#include "SimCommand.h"

#include "platform/desktop/HeapTuning.h"

#include "engine/storage/KeyValueStore.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    desktop::tuneHeapForLoaders();
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef TESSAVO_TIDY_EXIT
    // The leak checker judges what is left at exit: everything is taken apart.
    return sim::runSim(args, std::cout, std::cerr);
#else
    const int status = sim::runSim(args, std::cout, std::cerr, true);
    // A store file is closed as ever (its log folded in); the rest goes with the process.
    engine::KeyValueStore::getInstance().close();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}
