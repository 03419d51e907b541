#pragma once

#include "engine/base/Create.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TouchEventType.h"

#include <array>

namespace engine {
class Scene;
namespace ui {
class Widget;
}
} // namespace engine

// The title screen: an opening animation, a pulsing play button to the song
// list and a settings menu of four entries (leaderboard, rating, more games,
// tutorial) that slide down one after another.
class Home : public engine::Layer {
public:
    // Where the menu buttons sit inside "settingNode": open, and raised away.
    static constexpr float kMenuButtonOpenY = 370.0f;
    static constexpr float kMenuButtonHiddenY = 440.0f;

    static engine::Scene* createScene();
    static Home* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Puts the nodes in their opening state and starts the opening animation.
    void initAction();
    // The touch callback of all seven buttons.
    void buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type);
    // Opens (true) or closes (false) the settings menu, from wherever its
    // nodes are, stopping the animation of a change still running.
    void showSettingMenu(bool show);
    bool getIsSettingMenuShown() const { return isSettingMenuShown; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    Home() = default;

private:
    // One entry of the settings menu: its button and caption, either may be missing.
    struct MenuRow {
        engine::ui::Widget* button;
        engine::Node* caption;
    };
    // Leaderboard, rate, more games, help: the order of the menu's cascade.
    std::array<MenuRow, 4> menuRows() const;

    void findNodes();
    void attachButtons();
    void setMenuEnabled(bool open);
    void stopMenuActions();
    void openMenuAnimation();
    void closeMenuAnimation();
    void onBackKey();
    void act(engine::Ref* sender);

    engine::Node* rootNode = nullptr;
    engine::Node* settingNode = nullptr;
    engine::ui::Widget* playButton = nullptr;
    engine::ui::Widget* settingButton = nullptr;
    engine::ui::Widget* gameCenterButton = nullptr;
    engine::ui::Widget* rateButton = nullptr;
    engine::ui::Widget* moreGameButton = nullptr;
    engine::ui::Widget* helpButton = nullptr;
    engine::ui::Widget* shelterButton = nullptr;
    bool isSettingMenuShown = false;

    engine::Node* title = nullptr;
    engine::Node* line = nullptr;
    engine::Node* notes = nullptr;
    engine::Node* dialog = nullptr;
    engine::Node* gameCenterText = nullptr;
    engine::Node* rateText = nullptr;
    engine::Node* moreGameText = nullptr;
    engine::Node* helpText = nullptr;
};
