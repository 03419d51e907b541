#include "data/LevelTable.h"
#include "data/MyMusicParse.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "services/Manager.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The 25 chart texts, read once so the parse is timed alone.
const std::vector<std::string>& chartTexts() {
    static const std::vector<std::string> texts = [] {
        engine::FileUtils::getInstance().setResourceRoot(TESSAVO_RESOURCES);
        engine::FileUtils::getInstance().addSearchPath("res/txt");
        std::vector<std::string> all;
        for (const LevelData& row : levelTable()) {
            all.push_back(engine::FileUtils::getInstance().getStringFromFile(row.chartFile));
        }
        return all;
    }();
    return texts;
}

void parseAllCharts(benchmark::State& state, MyMusicParse::ParseType type) {
    engine::setLogSink([](std::string_view, std::string_view) {});
    std::size_t bytes = 0;
    for (const std::string& text : chartTexts()) bytes += text.size();
    for (auto _ : state) {
        for (const std::string& text : chartTexts()) {
            MyMusicParse parser(text, type);
            benchmark::DoNotOptimize(parser.getInterval());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    engine::setLogSink({});
}

void BM_ParseAllChartsBasicInfoOnly(benchmark::State& state) {
    parseAllCharts(state, MyMusicParse::ParseType::BasicInfoOnly);
}
BENCHMARK(BM_ParseAllChartsBasicInfoOnly)->Unit(benchmark::kMicrosecond);

void BM_ParseAllChartsAll(benchmark::State& state) { parseAllCharts(state, MyMusicParse::ParseType::All); }
BENCHMARK(BM_ParseAllChartsAll)->Unit(benchmark::kMicrosecond);

// What the level select scene pays for its 25 names: read the file and parse.
void BM_ReadAndParseAllChartNames(benchmark::State& state) {
    (void)chartTexts();
    engine::setLogSink([](std::string_view, std::string_view) {});
    for (auto _ : state) {
        for (int level = 1; level <= kLevelCount; ++level) {
            benchmark::DoNotOptimize(Manager::getMusicBasic(level));
        }
    }
    engine::setLogSink({});
}
BENCHMARK(BM_ReadAndParseAllChartNames)->Unit(benchmark::kMicrosecond);

} // namespace
