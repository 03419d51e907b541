// Feeds arbitrary bytes to the chart parser under every parse type and checks
// the promises callers rely on.

#include "data/MyMusicParse.h"
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

int countMoments(const std::vector<SoundCell>& cells) {
    int moments = 0;
    for (const SoundCell& cell : cells) moments += cell.getIsSameTime() ? 0 : 1;
    return moments;
}

void check(bool promise) {
    if (!promise) __builtin_trap();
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
