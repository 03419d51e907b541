// The upload thread's GL context against a real SDL window: whichever video
// driver the run has (the off-screen one in CI; wayland_session.sh runs these
// under a Wayland compositor), a picture put up on that thread must reach the
// window's context byte for byte.
#include "platform/desktop/RenderSession.h"

#include "engine/app/EngineReset.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/PackedPixels.h"
#include "engine/renderer/TextureUploader.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Every byte differs from its neighbours, so a row or channel out of place shows.
std::vector<std::uint8_t> patternPixels(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return rgba;
}

// The texture's pixels as the drawing context sees them, through a framebuffer.
std::vector<std::uint8_t> readTexture(unsigned name, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return rgba;
}

class DesktopUploadContextRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetEngine();
        // Shown, as the game's window is: under Wayland a hidden one has no role on screen.
        desktop::DesktopGLView::Options options;
        options.width = 320;
        options.height = 180;
        session_ = desktop::RenderSession::open("upload test", options);
        ASSERT_TRUE(session_) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
    }
    void TearDown() override {
        engine::resetEngine();
        session_.reset();
    }

    std::unique_ptr<desktop::RenderSession> session_;
};

TEST_F(DesktopUploadContextRenderTest, APicturePutUpOnTheUploadThreadReachesTheWindowsContextUnchanged) {
    engine::TextureUploader* uploader = session_->getView().getTextureUploader();
    ASSERT_NE(uploader, nullptr) << "no upload context under the '" << SDL_GetCurrentVideoDriver() << "' driver";
    // Making it switched contexts on this thread: the window's must be current again.
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), session_->getView().getWindow());
    constexpr int kWidth = 37;
    constexpr int kHeight = 23;
    const std::vector<std::uint8_t> rgba = patternPixels(kWidth, kHeight);
    auto packed = std::make_shared<engine::PackedPixels>(engine::PackedPixels::pack(kWidth, kHeight, rgba));
    ASSERT_FALSE(packed->empty());
    const unsigned name = uploader->start(packed)->wait();
    ASSERT_NE(name, 0u) << "the upload thread made no texture under '" << SDL_GetCurrentVideoDriver() << "'";
    EXPECT_EQ(readTexture(name, kWidth, kHeight), rgba);
    GLuint texture = name;
    glDeleteTextures(1, &texture);
}

} // namespace
