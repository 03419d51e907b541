#pragma once

#include "data/EndData.h"

#include <optional>
#include <string>
#include <vector>

struct GameResult;

// What an onlooker may see of the game as it is played: the headless driver
// traces it, tests read it. The game calls these at each moment and never
// knows who listens; every call does nothing unless overridden.
class PlayObserver {
public:
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };
    enum class NoteKind { Tap, Slide, Link };
    enum class Grade { Perfect, Good, Bad, Miss };
    // Which HUD report a judgement made: a note's (or a link's first
    // button's), a later link button's, or none (auto-played, or a link
    // button that ran out before the last).
    enum class Report { Main, Child, None };

    struct Note {
        int id = 0;    // 0, 1, … in creation order within one game
        int event = 0; // the note event it starts at
        NoteKind kind = NoteKind::Tap;
        Point position; // field coordinates
        bool rest = false;
        bool autoplay = false;
        float slideAngle = 0.0f;      // degrees; 0 unless a slide note
        std::vector<Point> buttons;   // a link note's buttons, first to last; empty otherwise
        bool placementGaveUp = false; // no clear place was found for it
    };

    struct Judgement {
        int note = 0;
        int button = 0; // index in a link chain; 0 otherwise
        Grade grade = Grade::Miss;
        float factor = 0.0f;      // timing factor, 0 to 1
        std::optional<int> touch; // none when it ran out or played itself
        Report report = Report::None;
    };

    struct Hud {
        int score = 0;
        int fullScore = 0;
        int combo = 0;
        int highestCombo = 0; // the running combo included
        int perfect = 0;
        int good = 0;
        int bad = 0;
        int miss = 0;
    };

    virtual ~PlayObserver() = default;

    // Once per note, when it is placed and shows itself.
    virtual void noteCreated(const Note&) {}
    // Every judgement, before the HUD hears of it.
    virtual void noteJudged(const Judgement&) {}
    // The HUD's figures after each report.
    virtual void hudChanged(const Hud&) {}
    virtual void pauseChanged(bool /*paused*/) {}
    // The end-of-game record just stored with the manager.
    virtual void gameEnded(const EndData&) {}
    // The results scene has settled the game.
    virtual void resultsShown(const GameResult&) {}
    virtual void dialogChanged(const std::string& /*name*/, bool /*open*/) {}
    // The sounds requested between these two calls are the note's.
    virtual void noteSoundBegins(int /*noteId*/) {}
    virtual void noteSoundEnds() {}
};
