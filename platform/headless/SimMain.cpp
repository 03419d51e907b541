#include "SimCommand.h"

#include "platform/desktop/HeapTuning.h"

#include <iostream>

int main(int argc, char** argv) {
    desktop::tuneHeapForLoaders();
    std::vector<std::string> args(argv + 1, argv + argc);
    return sim::runSim(args, std::cout, std::cerr);
}
