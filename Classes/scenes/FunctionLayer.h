#pragma once

#include "data/EndData.h"
#include "scenes/SoundKeyNode.h"

#include "engine/base/Create.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TouchEventType.h"

#include <array>
#include <functional>

struct JudgementScore;

namespace engine::ui {
class Button;
class TextAtlas;
} // namespace engine::ui

// The HUD over the play field: it owns the scoring rules of a game (points,
// grade counts, combo), shows a rolling six-digit score, the combo and a
// progress dot, plays the ready/go intro and holds the pause menu. Scoring
// and the intro live in FunctionLayer.cpp, the menu in
// FunctionLayerPauseMenu.cpp.
class FunctionLayer : public engine::Layer {
public:
    // Where the pause menu's buttons rest: hidden below the bottom edge, and shown.
    static constexpr float kMenuButtonHiddenY = -6.0f;
    static constexpr float kMenuButtonShownY = 54.0f;

    static FunctionLayer* create();

    bool init() override;
    void update(float delta) override;
    ~FunctionLayer() override;

    // Seconds the progress dot takes to cross the bar. Overwrites.
    void setMusicTime(float seconds);
    // Scores a tap or slide note, or a link note's first button.
    void getButtonState(SoundKeyNode::TouchGrade grade, float factor);
    // Scores a link note's later button.
    void getButtonStateByLinkChild(SoundKeyNode::TouchGrade grade, float factor);
    // Adds to the score; the display rolls toward it.
    void addScore(int points);
    void addComboNum();
    // Ends the running combo, keeping it as the highest if it is.
    void missCombo();
    // Hands the eight end-of-game values to the manager. The argument is unused.
    void endGame(int unused);

    // Opens (true) or closes (false) the pause menu; ignored during the intro.
    void showPauseMenu(bool show);
    void pauseGame();
    void resumeGame();
    // The touch handler of the pause button and the four menu buttons.
    void buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type);
    // The menu closed, the pause button disabled, then the ready/go intro.
    void initAction();

    std::function<void(bool)> pauseCallback; // true on pausing, false on resuming; set by the game
    std::function<void()> startCallback;     // once, when the intro ends; set by the game

    float getMusicTime() const { return musicTime; }
    int getFullScore() const { return result.fullScore; }
    int getScore() const { return result.score; }
    int getDisplayedScore() const { return displayedScore; }
    int getComboNum() const { return comboNum; }
    int getHighestCombo() const { return result.highestCombo; }
    int getPerfectNum() const { return result.perfectNum; }
    int getGoodNum() const { return result.goodNum; }
    int getBadNum() const { return result.badNum; }
    int getMissNum() const { return result.missNum; }
    bool getIsStarted() const { return isStarted; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    FunctionLayer() = default;

private:
    void findNodes();
    void attachButtons();
    void playIntro();
    void startStep();
    void applyJudgement(SoundKeyNode::TouchGrade grade, const JudgementScore& judgement);
    int* countOf(SoundKeyNode::TouchGrade grade);
    void tellHud() const;

    // Resume, retry, songs, home: the order the menu's buttons rise in.
    std::array<engine::ui::Button*, 4> menuButtons() const;
    engine::Node* menuChild(const char* name) const;
    void setMenuClosedAtOnce();
    void openMenu();
    void closeMenu();
    void act(engine::Ref* sender);

    engine::ui::Button* pauseButton = nullptr;
    engine::ui::TextAtlas* scoreNumText = nullptr;
    engine::Node* comboNode = nullptr;
    engine::ui::TextAtlas* comboNumText = nullptr; // "numText" under comboNode
    engine::Node* rootNode = nullptr;
    engine::Node* pauseNode = nullptr;
    engine::Node* progressDot = nullptr;
    engine::ui::Button* resumeButton = nullptr;
    engine::ui::Button* retryButton = nullptr;
    engine::ui::Button* songsButton = nullptr;
    engine::ui::Button* homeButton = nullptr;
    float musicTime = 0.0f;
    // The game so far: fullScore is the most the notes judged so far could
    // have earned; highestCombo leaves out the streak still running; the
    // level is filled in by endGame.
    EndData result;
    int displayedScore = 0; // what the score label shows now
    int scoreGap = 0;       // score minus displayedScore at the last gain: the rolling speed
    int comboNum = 0;
    bool isStarted = false; // the intro has ended
};
