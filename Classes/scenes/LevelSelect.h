#pragma once

#include "scenes/DialogLayers.h"

#include "engine/base/Create.h"
#include "engine/base/Types.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TouchEventType.h"

#include <vector>

namespace engine {
class Scene;
namespace ui {
class Widget;
}
} // namespace engine

class BaseDialogLayer;

// Where the player chooses a song: 25 song cards and a more-songs card on a
// carousel, dragged or turned with two arrows. The focused card's button
// starts its song or offers to unlock it. Around it: the notes balance, the
// player level (its bar opens the level dialog) and the focused song's record.
class LevelSelect : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LevelSelect* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    // Shows a changed notes balance.
    void update(float delta) override;

    // Focuses card `page` (clamped to the cards; a request beyond an end
    // disables that end's arrow). `immediately` makes every animation 0 s.
    void scrollToPage(int page, bool immediately);
    // The touch callback of every card's "startButton".
    void levelButtonTouch(engine::Ref* sender, engine::ui::TouchEventType type);
    // The touch callback of the arrows, the back button and the level bar.
    void buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type);
    // The carousel drag: one page per 80 points.
    bool touchBegan(const engine::Touch& touch, engine::Event& event);
    void touchMoved(const engine::Touch& touch, engine::Event& event);
    void touchEnded(const engine::Touch& touch, engine::Event& event);
    // The opening fades.
    void initAction();
    // Opens an already created dialog above the scene (see DialogLayers.h).
    void initDialogLayer(BaseDialogLayer* dialog);

    int getCurrentPage() const { return currentPage; }
    const std::vector<engine::Node*>& getLevelCards() const { return levelCards; }
    const DialogLayerList& getDialogLayers() const { return dialogLayers; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    LevelSelect() = default;

private:
    void findNodes();
    void buildCards();
    void attachButtons();
    void showRecordOf(int page, float seconds);
    void placeCardFor(int index, int page, float seconds);
    void unlockCard(int level);
    void onBackKey();
    void act(engine::Ref* sender);

    engine::Node* rootNode = nullptr;
    engine::ui::Widget* leftPageButton = nullptr;
    engine::ui::Widget* rightPageButton = nullptr;
    engine::ui::Widget* backButton = nullptr;
    engine::ui::Widget* notesBarButton = nullptr;
    engine::ui::Widget* levelBarButton = nullptr;
    engine::Node* levelsNode = nullptr;
    engine::Node* highScoreNumText = nullptr;
    engine::Node* comboNumText = nullptr;
    engine::Node* notesNumText = nullptr; // "numText" of the notes bar
    engine::Node* recordNode = nullptr;
    std::vector<engine::Node*> levelCards; // children of levelsNode; index = level - 1, then more songs
    DialogLayerList dialogLayers;
    int currentPage = 0;
    int notesNumber = 0;
    engine::Vec2 moveDistance{0.0f, 0.0f}; // dragged since the last page change

    engine::Node* levelNumText = nullptr;   // "numText" of the level bar
    engine::Node* levelNameFrame = nullptr; // template of the long titles' frame; gone after building
};
