#pragma once

#include "support/SceneFixture.h"

#include "engine/app/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// A scene fixture for the menus built on the game's own layouts, sprite
// sheets and font, so buttons have their pictures' sizes. Touches go straight
// to the director at world points.
class MenuSceneFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto& files = engine::FileUtils::getInstance();
        for (const char* folder : {"res/csb", "res/plist", "res/texture", "res/fonts"}) files.addSearchPath(folder);
        auto& frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet : {"level_select_material.plist", "unlock_material.plist", "level_info_material.plist",
                                  "state_material.plist", "game_material.plist"}) {
            ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
        }
    }

    static void touchAt(engine::TouchPhase phase, const engine::Vec2& at, int id = 0) {
        engine::Director::getInstance().queueTouch(phase, id, at);
    }
    // The centre of `node` on the screen.
    static engine::Vec2 centreOf(const engine::Node& node) {
        const engine::Size& size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    }
    // Down this frame, up the next, at the centre of `node`.
    void tapNode(const engine::Node& node) {
        const engine::Vec2 at = centreOf(node);
        touchAt(engine::TouchPhase::Began, at);
        step();
        touchAt(engine::TouchPhase::Ended, at);
        step();
    }
    // A drag from `from` by `dx` in `moves` equal moves, one a frame, then the lift.
    void drag(const engine::Vec2& from, float dx, int moves = 10) {
        touchAt(engine::TouchPhase::Began, from);
        step();
        for (int i = 1; i <= moves; ++i) {
            touchAt(engine::TouchPhase::Moved,
                    from + engine::Vec2(dx * static_cast<float>(i) / static_cast<float>(moves), 0.0f));
            step();
        }
        touchAt(engine::TouchPhase::Ended, from + engine::Vec2(dx, 0.0f));
        step();
    }
    std::size_t clickCount() const { return soundFiles().size(); }
};

} // namespace testing_support
