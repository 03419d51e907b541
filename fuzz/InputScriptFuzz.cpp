// Arbitrary bytes as a headless input script: events with frames from 0, or
// an error naming a line.

#include "FuzzCheck.h"

#include "headless/InputScript.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(fuzz::textOf(data, size));
    std::string error;
    const auto events = sim::parseInputScript(in, error);
    fuzz::check(events.has_value() || error.rfind("input line ", 0) == 0);
    if (!events) return 0;
    for (const sim::InputEvent& event : *events) {
        fuzz::check(event.frame >= 0);
        if (event.kind == sim::InputEvent::Kind::Tap) fuzz::check(!event.nodeName.empty());
    }
    return 0;
}
