#pragma once

#include "data/ChartEvents.h"
#include "data/SoundCell.h"
#include "data/SoundOrganization.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Parses a chart text: "[name<…>,interval<…>,speed<…>]" then the events,
// "mean/assist|mean/assist|…". Used as a plain object: one parser per text.
//
// A chart it cannot use (no "[", no "]" after it, an empty rhythm section or
// one that begins with "|", an event without an assist part, an interval that
// is not positive) is a content error: the first one is kept in getError(),
// logged under the tag "chart", and the event list is left empty so callers
// play the chart as having no events. Events are counted from 0 in messages.
// A chart over kMaxChartBytes or kMaxEvents is refused the same way before
// its events are built: the longest shipped chart has 241 events in 5 KB,
// so the limits are far above any real song and keep a hostile file from
// costing gigabytes.
class MyMusicParse : public engine::Ref {
public:
    static constexpr std::size_t kMaxChartBytes = 1024 * 1024;
    static constexpr std::size_t kMaxEvents = 20000;

    enum class ParseType : int {
        All = 0, // basic info, then rhythm
        BasicInfoOnly = 1,
        RhythmOnly = 2,
    };

    // No events, interval 0, no name, speed 0.
    MyMusicParse();
    // Starts empty, then parses `text`.
    MyMusicParse(std::string text, ParseType type);
    ~MyMusicParse() override;

    // Splits the text into its basic-info section (first "[" through first
    // "]") and the rhythm after it, and parses the sections `type` selects.
    void parse(const std::string& text, ParseType type);
    // Reads name, interval and speed from the bracketed section; a later key
    // overwrites an earlier one, a missing key leaves its value alone.
    void parseBasicInfo(const std::string& section);
    // Appends the rhythm's events to the event list, straight from the text:
    // no string or list of its own per event or cell.
    void parseRhythm(std::string_view rhythm);
    // One "mean/assist" event; a missing assist part reads as empty here
    // (parseRhythm reports it).
    SoundOrganization parseSoundOrganization(const std::string& eventText) const;
    std::vector<SoundCell> parseSoundCell(const std::string& cellList) const;
    // The run of digits and points that starts at the first digit or point
    // at or after `start`; "" when there is none.
    std::string getNumber(const std::string& text, unsigned start) const;

    // The events, each as a value of its own (a copy).
    std::vector<SoundOrganization> getSoundOrganization() const;
    // The events as parsed, compact.
    const ChartEvents& getChartEvents() const;
    int getInterval() const;
    std::string getMusicName() const;
    float getSpeed() const;

    bool hasError() const;
    // What is wrong and where; "" when nothing is.
    const std::string& getError() const;

    // The rhythm without its line feeds, spaces and angle brackets, which are
    // layout only.
    static std::string removeLayoutCharacters(std::string_view rhythm);

private:
    void fail(const std::string& message);

    ChartEvents soundOrganizations_;
    int interval_ = 0;
    std::string musicName_;
    float speed_ = 0.0f;
    std::string error_;
};
