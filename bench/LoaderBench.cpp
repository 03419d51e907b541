// The loading scene's nine sprite sheets: decoded on one loader thread or on
// four, and decoded in full or read for their sizes only (the headless driver
// without screenshots), all in the same run so the ratios hold on any machine.
#include "engine/base/BackgroundLoader.h"
#include "engine/renderer/Image.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> sheetPaths() {
    std::vector<std::string> paths;
    const auto folder = std::filesystem::path(TESSAVO_RESOURCES) / "res" / "texture";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with("_material.png")) paths.push_back(entry.path().string());
    }
    return paths;
}

// Submits every sheet, waits, finishes them on this thread; what a frame sees.
void decodeAll(engine::BackgroundLoader& loader, const std::vector<std::string>& paths, bool sizesOnly,
               std::size_t& decodedBytes) {
    for (const std::string& path : paths) {
        loader.submit([path, sizesOnly, &decodedBytes]() -> engine::BackgroundLoader::Finish {
            std::string error;
            auto image = std::make_shared<std::optional<engine::Image>>(
                sizesOnly ? engine::readPngSize(path, error) : engine::decodeImageFile(path, error));
            return [image, &decodedBytes] {
                if (*image) decodedBytes += (*image)->pixels.size();
            };
        });
    }
    loader.waitForIdle();
    loader.deliverCompleted();
}

void BM_DecodeNineSheets(benchmark::State& state) {
    const auto paths = sheetPaths();
    const auto threads = static_cast<int>(state.range(0));
    const bool sizesOnly = state.range(1) != 0;
    engine::BackgroundLoader loader(threads);
    std::size_t decodedBytes = 0;
    for (auto _ : state) {
        decodedBytes = 0;
        decodeAll(loader, paths, sizesOnly, decodedBytes);
    }
    if (paths.size() != 9) state.SkipWithError("expected the nine sprite sheets");
    state.counters["decoded_MiB"] = static_cast<double>(decodedBytes) / (1024.0 * 1024.0);
    state.SetLabel(std::string(sizesOnly ? "sizes only" : "full decode") + ", " + std::to_string(threads) +
                   (threads == 1 ? " thread" : " threads"));
}
BENCHMARK(BM_DecodeNineSheets)
    ->ArgNames({"threads", "sizes_only"})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
