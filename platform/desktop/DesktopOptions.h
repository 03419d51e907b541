#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// What the desktop game's command line asks for.
struct DesktopOptions {
    bool fullscreen = false;          // --fullscreen; --windowed (the default) turns it off again
    bool help = false;                // print the help and exit
    bool version = false;             // print the version and exit
    std::vector<std::string> ignored; // files or URLs a desktop launcher passed (%U); not used
};

// The arguments after the program name; the last of --windowed and
// --fullscreen wins. None, with `error` set, on an unknown option or a
// missing value.
std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& args, std::string& error);

// Complete enough for help2man: usage, options, controls, files, environment.
// The progress store's path is the one this process would use.
void printDesktopHelp(std::ostream& out);
void printDesktopVersion(std::ostream& out);

} // namespace desktop
