#include "SimCommand.h"

#include "ChartCommand.h"
#include "LayoutCommand.h"
#include "RenderCommand.h"
#include "RunCommand.h"
#include "ScreenshotCommand.h"

#include <ostream>

namespace sim {

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"chart", "chart FILE... [--type all|basic|rhythm] [--lint]", runChartCommand},
        {"layout", "layout FILE... [--strict]", runLayoutCommand},
        {"run", "run [--frames N] [--until-scene NAME] [--input SCRIPT] [--trace FILE] [--screenshot-at N:FILE.png ...]\n"
         "      [--play-level L] [--autoplay]",
         runRunCommand},
        {"render", "render (--play-level L | --chart FILE [--play-level L]) --out FILE.wav [--trace FILE] [--frames N]",
         runRenderCommand},
        {"screenshot", "screenshot --scene-test NAME --frames N --out FILE.png", runScreenshotCommand},
    };
    return table;
}

} // namespace sim
