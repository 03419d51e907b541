/*
 * Draws one of the built-in test scenes in a hidden window and saves the last frame as a PNG. The
 * options are parsed first and the scene name is checked against the known list, and only then is
 * a GL context opened, so a mistyped name is reported even on a machine without one. The picture
 * is copied out of the renderer before the engine is reset, and the file is written from that
 * copy.
 */
#include "ScreenshotCommand.h"

#include "platform/desktop/RenderSession.h"
#include "platform/headless/RenderTestScenes.h"

#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/renderer/PngFile.h"
#include "engine/scene/Scene.h"

#include <charconv>
#include <optional>
#include <ostream>

namespace sim {
namespace {

// An empty `scene` or `out` means the option was not given; the parser refuses to return such a
// set.
struct ScreenshotOptions {
    std::string scene;
    int frames = 1;
    std::string out;
};

// The whole text must be a number of at least 1: "0", "-3", "5x" and an empty text all give none.
std::optional<int> positiveNumber(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

std::optional<ScreenshotOptions> parseScreenshotOptions(const std::vector<std::string>& rest, std::ostream& err) {
    ScreenshotOptions options;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        // A known option that comes last without its value matches none of the branches below, so
        // it is reported as unexpected.
        bool hasValue = i + 1 < rest.size();
        if (a == "--scene-test" && hasValue) {
            options.scene = rest[++i];
        } else if (a == "--out" && hasValue) {
            options.out = rest[++i];
        } else if (a == "--frames" && hasValue) {
            std::optional<int> frames = positiveNumber(rest[++i]);
            if (!frames) {
                err << "screenshot: --frames needs a whole number of at least 1\n";
                return std::nullopt;
            }
            options.frames = *frames;
        } else {
            err << "screenshot: unexpected \"" << a << "\"\n";
            return std::nullopt;
        }
    }
    // Tested after the loop, so the options may come in any order. An empty value such as `--out
    // ""` is refused here too.
    if (options.scene.empty() || options.out.empty()) {
        err << "screenshot: needs --scene-test NAME and --out FILE.png\n";
        return std::nullopt;
    }
    return options;
}

std::string sceneList() {
    std::string names;
    for (const std::string& name : sim::renderTestSceneNames()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

bool isTestScene(const std::string& name) {
    for (const std::string& known : sim::renderTestSceneNames()) {
        if (known == name) return true;
    }
    return false;
}

int capture(const ScreenshotOptions& options, std::ostream& out, std::ostream& err) {
    auto session = desktop::RenderSession::openHidden("tessavo-sim screenshot");
    if (!session) {
        err << "screenshot: no GL context (without a display, set SDL_VIDEODRIVER=offscreen)\n";
        return 1;
    }
    // The caller has checked the name, so the scene is not null here.
    engine::Director::getInstance().runWithScene(sim::createRenderTestScene(options.scene));
    std::vector<std::uint8_t> pixels = session->stepAndCapture(options.frames);
    int width = session->getRenderer().getViewportWidth();
    int height = session->getRenderer().getViewportHeight();
    // The session lives until this function returns, so its GL context still exists while the
    // engine is reset. The size was read above, and the pixels are a copy of our own.
    engine::resetEngine();
    if (!engine::writePngFile(options.out, width, height, pixels)) {
        err << "screenshot: cannot write \"" << options.out << "\"\n";
        return 1;
    }
    out << "wrote " << options.out << " (" << width << " x " << height << ", scene " << options.scene << ", "
        << options.frames << " frames)\n";
    return 0;
}

} // namespace

int runScreenshotCommand(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<ScreenshotOptions> options = parseScreenshotOptions(args.rest, err);
    if (!options) return 2;
    // An unknown scene is a usage error with status 2, while failures in `capture` give 1.
    if (!isTestScene(options->scene)) {
        err << "screenshot: no test scene \"" << options->scene << "\" (there are: " << sceneList() << ")\n";
        return 2;
    }
    return capture(*options, out, err);
}

} // namespace sim
