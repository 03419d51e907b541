/*
 * Holds the one table that ties each command name to its function and help texts. The driver
 * searches it by name and the help prints it in this order, so a command not listed here cannot be
 * run.
 */
#include "SimCommand.h"

#include "ChartCommand.h"
#include "LayoutCommand.h"
#include "RenderCommand.h"
#include "RunCommand.h"
#include "ScreenshotCommand.h"

#include <ostream>

namespace sim {

// The trailing `true` on "run" and "render" sets opensTheGame, which leaves opening the store to
// their harness; the other entries keep the default, false.
const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"chart", "chart FILE... [--type all|basic|rhythm] [--lint]", runChartCommand,
         "print charts as JSON; --lint also warns about likely mistakes"},
        {"layout", "layout FILE... [--strict]", runLayoutCommand, "list a layout file's nodes"},
        {"run",
         "run [--frames N] [--until-scene NAME] [--input SCRIPT] [--trace FILE] [--screenshot-at N:FILE.png ...]\n"
         "      [--play-level L] [--autoplay]",
         runRunCommand, "run the whole game from its native entry; --autoplay lets the bot play", true},
        {"render", "render (--play-level L | --chart FILE [--play-level L]) --out FILE.wav [--trace FILE] [--frames N]",
         runRenderCommand, "play a song or a chart file with the bot into a 44.1 kHz 16-bit stereo WAV", true},
        {"screenshot", "screenshot --scene-test NAME --frames N --out FILE.png", runScreenshotCommand,
         "draw one of the renderer's test scenes to a PNG"},
    };
    return table;
}

} // namespace sim
