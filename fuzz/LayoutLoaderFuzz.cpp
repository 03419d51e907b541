// Arbitrary bytes as a layout file: the loader always gives a node tree and
// reports what it could not use.

#include "FuzzCheck.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LayoutReport report;
    engine::Node* root = engine::LayoutLoader::loadFromString(fuzz::textOf(data, size), "fuzz.csb", &report);
    fuzz::check(root != nullptr);
    fuzz::check(report.loaded || !report.problems.empty());
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
