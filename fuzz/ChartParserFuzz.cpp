// Feeds arbitrary bytes to the chart parser under every parse type and checks
// the promises callers rely on.

#include "common/Untility.h"
#include "data/MyMusicParse.h"
#include "engine/base/Log.h"

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

template <typename Cells>
int countMoments(const Cells& cells) {
    int moments = 0;
    for (const SoundCell& cell : cells) moments += cell.getIsSameTime() ? 0 : 1;
    return moments;
}

void check(bool promise) {
    if (!promise) __builtin_trap();
}

// The parser cuts the text in place; cutting it into strings the plain way
// must give the same events, cell for cell.
void checkAgainstSplitting(const MyMusicParse& parser, const std::string& rhythm) {
    const ChartEvents& events = parser.getChartEvents();
    const std::vector<std::string> texts = StrSplit(MyMusicParse::removeLayoutCharacters(rhythm), "|");
    check(texts.size() == events.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::vector<std::string> parts = StrSplit(texts[i], "/");
        const std::vector<SoundCell> mean = parser.parseSoundCell(parts[0]);
        const std::vector<SoundCell> assist = parser.parseSoundCell(parts[1]);
        check(std::ranges::equal(events.getMeanSoundCells(i), mean));
        check(std::ranges::equal(events.getAssistSoundCells(i), assist));
        check(events.getMeanSoundNumber(i) == countMoments(mean));
    }
}

void fuzzOne(const std::string& text, MyMusicParse::ParseType type) {
    const MyMusicParse parser(text, type);
    const auto events = parser.getSoundOrganization();
    check(!parser.hasError() || events.empty());
    check(parser.hasError() || type == MyMusicParse::ParseType::BasicInfoOnly || !events.empty());
    check(type == MyMusicParse::ParseType::RhythmOnly || parser.hasError() || parser.getInterval() > 0);
    for (const SoundOrganization& event : events) {
        check(event.getMeanSoundNumber() == countMoments(event.getMeanSoundCells()));
        check(event.getAssistSoundNumber() == countMoments(event.getAssistSoundCells()));
    }
    if (!events.empty()) checkAgainstSplitting(parser, text.substr(text.find(']') + 1));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every malformed input logs; printing them all would drown the run.
    engine::setLogSink([](std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (auto type :
         {MyMusicParse::ParseType::All, MyMusicParse::ParseType::BasicInfoOnly, MyMusicParse::ParseType::RhythmOnly}) {
        fuzzOne(text, type);
    }
    return 0;
}
