#pragma once

#include "scenes/DialogLayers.h"
#include "services/ResultSettlement.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TouchEventType.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Scene;
namespace ui {
class Widget;
}
} // namespace engine

class BaseDialogLayer;
class CountUp;

// The results screen after every song. Building it stores the game's
// consequences (ResultSettlement); then it counts up the figures, stamps the
// grade and a new-record badge, flies the award into the notes bar, shows a
// level-up and the songs it opened. Leads back to the song list or replays.
class End : public engine::Layer {
public:
    static engine::Scene* createScene();
    static End* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Settles the game and stages the whole presentation in one pass.
    void initAction();
    // Counts a number label up from 0 to `value` over `duration`, starting
    // `delay` seconds from now.
    void scrollNum(engine::Node* label, int value, float duration, float delay);
    // Counts a text label from `from` to `to`, shown as "+%d".
    void scrollAwardNotesNum(engine::Node* label, int from, int to, float duration, float delay);
    // The touch callback of the back, replay, level-bar and leaderboard buttons.
    void buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type);
    // Opens an already created dialog over the scene.
    void initDialogLayer(BaseDialogLayer* dialog);

    const GameResult& getResult() const { return result; }
    const DialogLayerList& getDialogLayers() const { return dialogLayers; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    End() = default;

private:
    // How a counting label shows its value.
    using CountText = std::string (*)(int value);

    void findNodes();
    void attachButtons();
    void showBalances();
    void prepareInitialState();
    // The presentation's steps; each starts `at` seconds after the scene.
    void stageShadows(float at);
    void stageFigures(float at);
    void stageGradeCaption(float at);
    void stageGrade(float at);
    void stageNewRecord(float at);
    void stageAward(float at);
    void stageLevelUp(float at);
    void stageUnlock(float at);
    // A fading copy of `node`'s picture that grows to `scale`, over it.
    void stamp(engine::Node* node, float scale);
    // Runs `call` on this node `seconds` from now, so it goes with the scene.
    void afterSeconds(float seconds, std::function<void()> call);
    void openLevelInfoDialog();
    void scrollNumFunc(engine::Node* label, CountUp count);
    void scrollAwardNotesNumFunc(engine::Node* label, CountUp count);
    // Both counters: starts `count` after `delay` seconds, then steps it.
    void countUp(engine::Node* label, CountUp count, float delay, CountText text);
    // One step every 0.02 s until the count reaches its target.
    void countStep(engine::RefPtr<engine::Node> label, CountUp count, CountText text);
    void onBackKey();
    void act(engine::Ref* sender);

    engine::Node* rootNode = nullptr;
    engine::Node* dataNode = nullptr;
    engine::ui::Widget* backButton = nullptr;
    engine::ui::Widget* replayButton = nullptr;
    engine::ui::Widget* notesBarButton = nullptr;
    engine::ui::Widget* levelBarButton = nullptr;
    engine::ui::Widget* gameCenterButton = nullptr;
    DialogLayerList dialogLayers;

    GameResult result;

    // Score, highest combo, perfect, good, bad, miss.
    std::array<engine::Node*, 6> figureLabels{};
    // Highest combo, perfect, good, bad, miss.
    std::array<engine::Node*, 5> captions{};
    engine::Node* topShadow = nullptr;
    engine::Node* bottomShadow = nullptr;
    engine::Node* gameCenterNode = nullptr;
    engine::Node* notesBarNumText = nullptr;
    engine::Node* levelBarNumText = nullptr;
    engine::Node* line1 = nullptr;
    engine::Node* line2 = nullptr;
    engine::Node* newRecord = nullptr;
    engine::Node* gradeScore = nullptr;
    engine::Node* icon = nullptr;
    engine::Node* gradeCaption = nullptr;
    // The panels that remove themselves while the scene runs, and what is in
    // them: held, so a later step never reaches a freed node.
    engine::RefPtr<engine::Node> awardNode;
    engine::RefPtr<engine::Node> awardNumText;
    engine::RefPtr<engine::Node> awardNote;
    engine::RefPtr<engine::Node> awardLight;
    engine::RefPtr<engine::Node> levelUp;
    engine::RefPtr<engine::Node> unlockBg;
};
