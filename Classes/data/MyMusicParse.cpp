#include "data/MyMusicParse.h"

#include "common/Untility.h"
#include "engine/base/CharConv.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char kName[] = "name";
constexpr char kInterval[] = "interval";
constexpr char kSpeed[] = "speed";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isNumberCharacter(char c) { return isDigit(c) || c == '.'; }

// The pieces of a text between runs of one separator, cut as StrSplit cuts
// them (a leading separator gives an empty first piece, trailing ones none),
// as views into the text rather than strings of their own.
class Pieces {
public:
    Pieces(std::string_view text, char separator) : text_(text), separator_(separator) {}

    bool next(std::string_view& piece) {
        if (done_) return false;
        const std::size_t separator = text_.find(separator_, pos_);
        if (separator == std::string_view::npos) {
            piece = text_.substr(pos_);
            done_ = true;
            return true;
        }
        piece = text_.substr(pos_, separator - pos_);
        pos_ = text_.find_first_not_of(separator_, separator);
        done_ = pos_ == std::string_view::npos;
        return true;
    }

private:
    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    bool done_ = false;
};

// A cell list, one character at a time: a digit starts a new cell and hands
// on the one before it (a list that does not begin with a digit so hands on
// a silent cell first); the marks after it shape its pitch; "&" makes the next
// cell sound with it. `add` takes each cell in order.
template <typename Add>
void scanCells(std::string_view cellList, Add&& add) {
    PianoKeySound pitch;
    SoundCell cell;
    bool sameTimeNext = false;
    for (std::size_t i = 0; i < cellList.size(); ++i) {
        const char c = cellList[i];
        if (isDigit(c)) {
            if (i != 0) {
                cell.setKeySound(pitch);
                add(cell);
            }
            pitch = PianoKeySound();
            cell = SoundCell();
            cell.setIsSameTime(sameTimeNext);
            sameTimeNext = false;
            pitch.degree = c - '0';
        } else if (c == ',') {
            pitch.octave = 1;
        } else if (c == ';') {
            pitch.octave = 2;
        } else if (c == '-') {
            pitch.octave = -1;
        } else if (c == '=') {
            pitch.octave = -2;
        } else if (c == '&') {
            sameTimeNext = true;
        } else if (c == '#') {
            pitch.isSharp = true;
        }
        if (i + 1 == cellList.size()) {
            cell.setKeySound(pitch);
            add(cell);
        }
    }
}

// Leading digits, as atoi reads them; 0 when there are none or too many.
int toInteger(const std::string& number) {
    int value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

// Digits with at most one point, as strtof reads them; 0 when there are none.
float toDecimal(const std::string& number) {
    float value = 0.0f;
    const auto result = engine::fromChars(number.data(), number.data() + number.size(), value);
    return result.ec == std::errc() ? value : 0.0f;
}

// Shows an event's text in a message: control characters escaped, long texts cut.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown;
    for (char c : text.substr(0, kShown)) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            shown += '?';
        } else {
            shown += c;
        }
    }
    if (text.size() > kShown) shown += "...";
    return "\"" + shown + "\"";
}

} // namespace

MyMusicParse::MyMusicParse() = default;

MyMusicParse::MyMusicParse(std::string text, ParseType type) { parse(text, type); }

MyMusicParse::~MyMusicParse() = default;

void MyMusicParse::parse(const std::string& text, ParseType type) {
    const auto open = text.find('[');
    if (open == std::string::npos) {
        fail("no \"[\" opens the basic-info section (is the file empty or missing?)");
        return;
    }
    const auto close = text.find(']');
    if (close == std::string::npos || close < open) {
        fail("no \"]\" closes the basic-info section after its \"[\"");
        return;
    }
    if (type != ParseType::BasicInfoOnly && text.size() > kMaxChartBytes) {
        fail("the chart is " + std::to_string(text.size()) + " bytes; at most " + std::to_string(kMaxChartBytes) +
             " are read");
        return;
    }
    if (type != ParseType::RhythmOnly) parseBasicInfo(text.substr(open, close - open + 1));
    if (type != ParseType::BasicInfoOnly && !hasError()) parseRhythm(std::string_view(text).substr(close + 1));
}

void MyMusicParse::parseBasicInfo(const std::string& section) {
    for (const std::string& pair : StrSplit(section, ",")) {
        if (pair.find(kName) != std::string::npos) {
            // Searched in the whole section so that a name may hold commas.
            const auto open = section.find('<', section.find(kName));
            const auto close = open == std::string::npos ? open : section.find('>', open);
            if (close != std::string::npos) musicName_ = section.substr(open + 1, close - open - 1);
        }
        if (const auto key = pair.find(kInterval); key != std::string::npos) {
            interval_ = toInteger(getNumber(pair, static_cast<unsigned>(key + sizeof kInterval - 1)));
        }
        if (const auto key = pair.find(kSpeed); key != std::string::npos) {
            speed_ = toDecimal(getNumber(pair, static_cast<unsigned>(key + sizeof kSpeed - 1)));
        }
    }
    if (interval_ <= 0) {
        fail("the interval is " + std::to_string(interval_) + "; it must be a positive number of events per minute");
    }
}

void MyMusicParse::parseRhythm(std::string_view rhythm) {
    const std::string compact = removeLayoutCharacters(rhythm);
    if (compact.empty()) {
        fail("the rhythm section after \"]\" holds no events");
        return;
    }
    if (compact.front() == '|') {
        fail("the rhythm section begins with \"|\", which makes event 0 empty");
        return;
    }
    const auto eventCount = static_cast<std::size_t>(std::count(compact.begin(), compact.end(), '|')) + 1;
    if (eventCount > kMaxEvents) {
        fail("the chart has " + std::to_string(eventCount) + " events; at most " + std::to_string(kMaxEvents) +
             " are played");
        return;
    }
    // A digit starts a cell, and a cell list that does not begin with one
    // gains a silent cell first: with two lists an event, this is enough.
    const auto digits = static_cast<std::size_t>(std::count_if(compact.begin(), compact.end(), isDigit));
    soundOrganizations_.reserve(eventCount, digits + 2 * eventCount);
    Pieces events(compact, '|');
    std::string_view eventText;
    for (std::size_t i = 0; events.next(eventText); ++i) {
        Pieces parts(eventText, '/');
        std::string_view mean;
        std::string_view assist;
        parts.next(mean);
        if (!parts.next(assist)) {
            fail("event " + std::to_string(i) + " " + quoted(eventText) + " has no assist part after \"/\"");
            return;
        }
        soundOrganizations_.beginEvent();
        scanCells(mean, [this](SoundCell cell) { soundOrganizations_.addMeanCell(cell); });
        scanCells(assist, [this](SoundCell cell) { soundOrganizations_.addAssistCell(cell); });
    }
}

SoundOrganization MyMusicParse::parseSoundOrganization(const std::string& eventText) const {
    Pieces parts(eventText, '/');
    std::string_view piece;
    SoundOrganization event;
    parts.next(piece);
    event.setMeanSoundCells(parseSoundCell(std::string(piece)));
    if (parts.next(piece)) event.setAssistSoundCells(parseSoundCell(std::string(piece)));
    return event;
}

std::vector<SoundCell> MyMusicParse::parseSoundCell(const std::string& cellList) const {
    std::vector<SoundCell> cells;
    scanCells(cellList, [&cells](SoundCell cell) { cells.push_back(cell); });
    return cells;
}

std::string MyMusicParse::getNumber(const std::string& text, unsigned start) const {
    std::size_t i = start;
    while (i < text.size() && !isNumberCharacter(text[i])) ++i;
    const std::size_t first = i;
    while (i < text.size() && isNumberCharacter(text[i])) ++i;
    return first < text.size() ? text.substr(first, i - first) : std::string();
}

std::vector<SoundOrganization> MyMusicParse::getSoundOrganization() const { return soundOrganizations_.toVector(); }

const ChartEvents& MyMusicParse::getChartEvents() const { return soundOrganizations_; }

int MyMusicParse::getInterval() const { return interval_; }

std::string MyMusicParse::getMusicName() const { return musicName_; }

float MyMusicParse::getSpeed() const { return speed_; }

bool MyMusicParse::hasError() const { return !error_.empty(); }

const std::string& MyMusicParse::getError() const { return error_; }

std::string MyMusicParse::removeLayoutCharacters(std::string_view rhythm) {
    std::string compact;
    compact.reserve(rhythm.size());
    std::copy_if(rhythm.begin(), rhythm.end(), std::back_inserter(compact),
                 [](char c) { return c != '\n' && c != ' ' && c != '<' && c != '>'; });
    return compact;
}

void MyMusicParse::fail(const std::string& message) {
    soundOrganizations_.clear();
    if (hasError()) return;
    error_ = message;
    engine::log("chart", message);
}
