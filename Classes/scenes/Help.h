#pragma once

#include "engine/base/Create.h"
#include "engine/scene/Layer.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TouchEventType.h"

namespace engine {
class Scene;
namespace ui {
class Button;
}
} // namespace engine

// The tutorial: three pages that demonstrate tap, slide and link notes on a
// loop under a sweeping scanner. In normal mode the player swipes between
// the pages and the back button returns home. In first-start mode (a song
// was chosen but the tutorial never skipped) the pages turn by themselves
// and the back button, drawn as a skip button, clears the flag and starts
// the song.
class Help : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Help* create();

    // True while the first-start flag is set and a song has been chosen.
    static bool isFirstStartMode();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Starts the scanner, the page loops and, in first-start mode, the turning.
    void initAction();
    // The touch callback of "backButton".
    void buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type);
    // Shows the current page in the dots and the lesson picture.
    void pageViewListener(engine::Ref* sender, engine::ui::PageView::EventType type);

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    Help() = default;

private:
    void findNodes();
    void startScanner();
    void loopPage(int index);
    void startAutomaticTurning();
    void turnToNextPage();
    void skipToTheSong();

    engine::Node* rootNode = nullptr;
    engine::Node* dotNode = nullptr;
    engine::Node* scanner = nullptr;
    engine::Node* number = nullptr;
    engine::ui::PageView* pageView = nullptr;
    engine::ui::Button* backButton = nullptr;
    bool layoutUsable = false;
};
