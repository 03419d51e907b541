/*
 * Checks what spriteToGrey does when it cannot grey anything: pictures keep having no program and
 * one log line says why, while other nodes and null pass without a line.
 */
#include "common/Untility.h"

#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <gtest/gtest.h>

namespace {

class SpriteToGreyTest : public testing_support::EngineTest {};

TEST_F(SpriteToGreyTest, WithoutAGLContextItSaysSoOnceAndLeavesThePicturesAlone) {
    testing_support::LogCapture log;
    engine::Sprite* sprite = engine::Sprite::create();
    engine::ui::ImageView* image = engine::ui::ImageView::create();
    spriteToGrey(sprite);
    spriteToGrey(image);
    EXPECT_EQ(sprite->getShaderProgram(), nullptr);
    EXPECT_EQ(image->getInnerSprite()->getShaderProgram(), nullptr);
    // Two pictures were passed but one line is expected, so the message must not repeat with each
    // call.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.has({"spriteToGrey", "no GL context"}));
}

TEST_F(SpriteToGreyTest, NodesThatAreNoPicturesAreIgnoredQuietly) {
    testing_support::LogCapture log;
    // A plain node is neither a sprite nor an image view, so the missing context is not worth a
    // line here.
    spriteToGrey(engine::Node::create());
    spriteToGrey(nullptr);
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
