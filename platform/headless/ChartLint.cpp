/*
 * Checks a chart through two views of the same text: the parser's events, for pitches and the note
 * count, and the raw cell lists cut from the text, where a stray first character can still be
 * seen. Both are walked by the same event index. Findings gather as sentences in one ChartLint
 * handed down by reference, and the duration is worked out last from the number of events.
 */
#include "ChartLint.h"

#include "common/Untility.h"
#include "data/MyMusicParse.h"
#include "data/PianoNoteTable.h"
#include "data/SoundFileName.h"

#include <algorithm>

namespace sim {
namespace {

std::string cellListName(std::size_t event, bool mean) {
    return "event " + std::to_string(event) + (mean ? " main part" : " assist part");
}

void lintPitches(const std::vector<SoundCell>& cells, const std::string& where, ChartLint& lint) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const PianoKeySound pitch = cells[i].getKeySound();
        // Degree 0 is not reported, whatever its octave; any other pitch is when it has no
        // recording.
        if (pitch.degree == 0 || hasPianoRecording(pitch)) continue;
        lint.warnings.push_back(where + " cell " + std::to_string(i) + ": " + soundFileName(pitch) +
                                " is not a recorded pitch, so it sounds nothing");
    }
}

// Carriage returns are reported once for the whole text, not here.
void lintStart(const std::string& cellList, const std::string& where, ChartLint& lint) {
    // The empty test matters: index 0 of an empty string reads as a zero character, which would be
    // reported as stray.
    if (cellList.empty() || (cellList[0] >= '0' && cellList[0] <= '9') || cellList[0] == '\r') return;
    if (cellList[0] == '&') {
        lint.warnings.push_back(where +
                                " begins with \"&\": a same-time mark on its first cell "
                                "adds a silent cell before it");
    } else {
        lint.warnings.push_back(where + " begins with a stray character, which adds a silent cell");
    }
}

// The raw cell lists of each event, cut the way the parser cuts them.
std::vector<std::vector<std::string>> rawCellLists(const std::string& text) {
    std::vector<std::vector<std::string>> lists;
    const auto close = text.find(']');
    if (close == std::string::npos) return lists;
    // The rhythm is whatever follows the first "]". After it, "12/3|4" is cut into the event "12",
    // "3" and the event "4".
    const std::string rhythm = MyMusicParse::removeLayoutCharacters(text.substr(close + 1));
    for (const std::string& event : StrSplit(rhythm, "|")) lists.push_back(StrSplit(event, "/"));
    return lists;
}

void lintEvents(const std::string& text, const std::vector<SoundOrganization>& events, ChartLint& lint) {
    const auto raw = rawCellLists(text);
    for (std::size_t e = 0; e < events.size(); ++e) {
        lintPitches(events[e].getMeanSoundCells(), cellListName(e, true), lint);
        lintPitches(events[e].getAssistSoundCells(), cellListName(e, false), lint);
        // The raw cut may hold fewer events than the parser does, so it is read only within its
        // bounds. Part 0 is the main part and part 1 the assist; further lists in an event are not
        // looked at.
        if (e < raw.size()) {
            for (std::size_t part = 0; part < 2 && part < raw[e].size(); ++part) {
                lintStart(raw[e][part], cellListName(e, part == 0), lint);
            }
        }
        for (const SoundCell& cell : events[e].getMeanSoundCells()) {
            // Each main cell counts by itself, so two that sound at the same time add 2.
            if (hasPianoRecording(cell.getKeySound())) ++lint.notes;
        }
    }
}

} // namespace

ChartLint lintChart(const std::string& text) {
    ChartLint lint;
    const MyMusicParse parser(text, MyMusicParse::ParseType::All);
    if (const auto returns = std::count(text.begin(), text.end(), '\r'); returns > 0) {
        lint.warnings.push_back(std::to_string(returns) +
                                " carriage return(s): a line that begins "
                                "an event gains a silent cell; save with line feeds only");
    }
    if (parser.getMusicName().empty()) lint.warnings.push_back("the chart has no name");
    if (parser.getSpeed() == 0.0f) lint.warnings.push_back("the speed is 0, so the scanner stands still");
    const std::vector<SoundOrganization> events = parser.getSoundOrganization();
    lintEvents(text, events, lint);
    // Guards the division and leaves the duration unset for an interval of 0 or less. With 90
    // events at an interval of 120 it is 90 × 60 / 120 = 45 seconds.
    if (parser.getInterval() > 0) {
        lint.seconds = static_cast<double>(events.size()) * 60.0 / parser.getInterval();
    }
    return lint;
}

} // namespace sim
