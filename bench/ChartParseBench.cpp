/*
 * Times chart parsing and note arranging, and reports heap use per event beside the times. The
 * chart texts are loaded once and kept, and one synthetic chart at the event limit is built from
 * them, also once. The memory benchmarks read the bench counters around a single parse or
 * arrangement outside the timed loop, then time the same work repeatedly. Those counters cover the
 * whole process, so anything else that allocated between two readings would be counted too.
 */
#include "AllocationCounter.h"

#include "data/LevelTable.h"
#include "data/MyMusicParse.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "scenes/NoteArrangement.h"
#include "services/Manager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The 25 chart texts, read once so the parse is timed alone.
const std::vector<std::string>& chartTexts() {
    // Runs at the first call only. It also sets the resource root and search path, which must be
    // in place before the files are read.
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

// A chart of exactly the event limit, made of the shipped songs' events in
// turn, so its cells are as dense as real music.
const std::string& chartAtTheEventLimit() {
    static const std::string text = [] {
        std::vector<std::string> events;
        for (const std::string& chart : chartTexts()) {
            // Drops the header up to the first closing bracket. Without a bracket, find gives
            // npos, and npos + 1 wraps to 0, so the whole text is kept.
            const std::string rhythm = MyMusicParse::removeLayoutCharacters(chart.substr(chart.find(']') + 1));
            std::size_t begin = 0;
            while (begin < rhythm.size()) {
                // The last event has no bar after it; min turns npos into the text's end, so it is
                // still taken.
                const std::size_t end = std::min(rhythm.find('|', begin), rhythm.size());
                // Skips empty pieces: "a||b" gives a from 0 to 1, nothing at 2, and b from 3 to 4,
                // so two events.
                if (end > begin) events.push_back(rhythm.substr(begin, end - begin));
                begin = end + 1;
            }
        }
        std::string chart = "[name<At the limit>,interval<120>,speed<1>]";
        for (std::size_t i = 0; i < MyMusicParse::kMaxEvents; ++i) {
            if (i != 0) chart += '|';
            // Starts over when the events run out: with 3 events, positions 0 to 4 take events 0,
            // 1, 2, 0, 1. There must be at least one event, or the remainder has a zero divisor.
            chart += events[i % events.size()];
        }
        return chart;
    }();
    return text;
}

// What one parse costs and what the parsed chart keeps, per event: the heap
// it holds once parsed, the most heap the parse used at once, and its
// allocations; each beside the chart's own text per event.
void measureParsedCharts(benchmark::State& state, const std::vector<const std::string*>& texts) {
    // Replaced for the whole measurement, so that writing log lines is not part of the cost.
    engine::setLogSink([](std::string_view, std::string_view) {});
    std::size_t events = 0;
    std::size_t textBytes = 0;
    std::size_t heldBytes = 0;
    std::size_t peakBytes = 0;
    std::size_t allocations = 0;
    for (const std::string* text : texts) {
        textBytes += text->size();
        const std::size_t liveBefore = bench::liveHeapBytes();
        const std::size_t allocationsBefore = bench::allocationCount();
        // Lowers the peak to the bytes live now; otherwise an earlier, higher peak would hide this
        // parse's own.
        bench::resetPeakHeapBytes();
        // Lives until the end of this pass, so its heap is still held when the counters are read
        // and is gone before the next chart's starting values are taken.
        auto parser = std::make_unique<MyMusicParse>(*text, MyMusicParse::ParseType::All);
        allocations += bench::allocationCount() - allocationsBefore;
        peakBytes += bench::peakHeapBytes() - liveBefore;
        // The parser object is itself on the heap here, so its size is taken off to leave what it
        // points to. The peak and the allocation count still include it.
        heldBytes += bench::liveHeapBytes() - liveBefore - sizeof(MyMusicParse);
        events += parser->getSoundOrganization().size();
    }
    // The counters above come from one parse per chart, so they do not grow with the number of
    // iterations.
    for (auto _ : state) {
        for (const std::string* text : texts) {
            MyMusicParse parser(*text, MyMusicParse::ParseType::All);
            // Using a result keeps the compiler from dropping the parse as dead code.
            benchmark::DoNotOptimize(parser.getInterval());
        }
    }
    // Totals over all charts are divided by all events, so a long chart weighs more: 1000 bytes
    // for 10 events and 9000 for 30 give 250 per event, not the mean of 100 and 300.
    const auto perEvent = [&](std::size_t total) { return static_cast<double>(total) / static_cast<double>(events); };
    state.counters["events"] = static_cast<double>(events);
    state.counters["textBytesPerEvent"] = perEvent(textBytes);
    state.counters["heldBytesPerEvent"] = perEvent(heldBytes);
    state.counters["peakBytesPerEvent"] = perEvent(peakBytes);
    state.counters["allocsPerEvent"] = perEvent(allocations);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * textBytes));
    engine::setLogSink({});
}

void BM_ParsedChartMemoryShippedSongs(benchmark::State& state) {
    std::vector<const std::string*> texts;
    // The pointers stay valid because the texts live in a static vector that does not change after
    // it is built.
    for (const std::string& text : chartTexts()) texts.push_back(&text);
    measureParsedCharts(state, texts);
}
BENCHMARK(BM_ParsedChartMemoryShippedSongs)->Unit(benchmark::kMicrosecond);

void BM_ParsedChartMemoryAtTheEventLimit(benchmark::State& state) {
    measureParsedCharts(state, {&chartAtTheEventLimit()});
}
BENCHMARK(BM_ParsedChartMemoryAtTheEventLimit)->Unit(benchmark::kMillisecond);

// What the game scene keeps of the chart at the limit once it has split the
// events into the notes it walks: each note is a value of its own.
void BM_ArrangedNotesMemoryAtTheEventLimit(benchmark::State& state) {
    engine::setLogSink([](std::string_view, std::string_view) {});
    const MyMusicParse parser(chartAtTheEventLimit(), MyMusicParse::ParseType::All);
    const ChartEvents& events = parser.getChartEvents();
    // Taken while the parser is alive, so the parsed events belong to the starting value and only
    // the arranged notes count as held.
    const std::size_t liveBefore = bench::liveHeapBytes();
    const std::size_t allocationsBefore = bench::allocationCount();
    auto notes = std::make_unique<NoteEvents>(arrangeNoteEvents(events));
    const std::size_t allocations = bench::allocationCount() - allocationsBefore;
    // Takes off the container object, which make_unique put on the heap, and leaves the storage it
    // manages.
    const std::size_t held = bench::liveHeapBytes() - liveBefore - sizeof(*notes);
    // Each result is destroyed within its iteration, so freeing the notes is timed as well.
    for (auto _ : state) benchmark::DoNotOptimize(arrangeNoteEvents(events).size());
    const auto perEvent = [&](std::size_t total) {
        return static_cast<double>(total) / static_cast<double>(events.size());
    };
    state.counters["notes"] = static_cast<double>(notes->size());
    state.counters["heldBytesPerEvent"] = perEvent(held);
    state.counters["allocsPerEvent"] = perEvent(allocations);
    engine::setLogSink({});
}
BENCHMARK(BM_ArrangedNotesMemoryAtTheEventLimit)->Unit(benchmark::kMillisecond);

void parseAllCharts(benchmark::State& state, MyMusicParse::ParseType type) {
    engine::setLogSink([](std::string_view, std::string_view) {});
    std::size_t bytes = 0;
    // Besides adding up the sizes, this makes sure the files are read before the timed loop
    // starts.
    for (const std::string& text : chartTexts()) bytes += text.size();
    for (auto _ : state) {
        for (const std::string& text : chartTexts()) {
            MyMusicParse parser(text, type);
            benchmark::DoNotOptimize(parser.getInterval());
        }
    }
    // One iteration parses every chart, so the throughput is based on the sum of all their sizes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    engine::setLogSink({});
}

// Beside the full parse below, this shows what the rest of a chart adds. The throughput counts the
// whole text in both.
void BM_ParseAllChartsBasicInfoOnly(benchmark::State& state) {
    parseAllCharts(state, MyMusicParse::ParseType::BasicInfoOnly);
}
BENCHMARK(BM_ParseAllChartsBasicInfoOnly)->Unit(benchmark::kMicrosecond);

void BM_ParseAllChartsAll(benchmark::State& state) { parseAllCharts(state, MyMusicParse::ParseType::All); }
BENCHMARK(BM_ParseAllChartsAll)->Unit(benchmark::kMicrosecond);

// What the level select scene pays for its 25 names: read the file and parse.
void BM_ReadAndParseAllChartNames(benchmark::State& state) {
    (void)chartTexts();
    // The call above has already set the resource root and search path, so that setup stays out of
    // the timed loop.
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
