/*
 * Parses the command line in one pass from left to right and writes the help and version texts to
 * a stream the caller supplies. Parsing prints nothing and starts nothing: help and version come
 * back as flags for main to act on, and plain arguments are collected for it to report.
 */
#include "platform/desktop/DesktopOptions.h"

#include "engine/storage/KeyValueStore.h"

#include <ostream>

namespace desktop {

// The first unknown option ends the parse and discards what was gathered so far; `error` is left
// untouched on success. For example, "--fullscreen song --windowed" gives fullscreen false and one
// ignored entry, "song".
std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& args, std::string& error) {
    DesktopOptions options;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (a == "--fullscreen") {
            options.fullscreen = true;
        } else if (a == "--windowed") {
            // The size test lets a lone "-" through to the ignored arguments, while "--" counts as
            // an unknown option.
            options.fullscreen = false;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        } else {
            options.ignored.push_back(a);
        }
    }
    return options;
}

// The store's path is asked for as the text is printed, and stands on its own line because its
// length varies. The window size is plain text here, so it has to be kept in step with the
// defaults in DesktopGLView::Options.
void printDesktopHelp(std::ostream& out) {
    out << "Usage: tessavo [OPTION]...\n"
           "Play Tessavo, a touch-screen piano rhythm game: round note buttons pop up while a\n"
           "scanner line sweeps the field; tap them, swipe them along their arrow or trace a\n"
           "chain of linked buttons as the scanner arrives, and every hit sounds its pitches.\n"
           "\n"
           "Options:\n"
           "  --windowed          start in a resizable 1280 x 720 window (the default)\n"
           "  --fullscreen        start in fullscreen\n"
           "  -h, --help          print this help and exit\n"
           "  --version           print the version and exit\n"
           "\n"
           "Controls:\n"
           "  Left mouse button   a finger; touch screens are multi-touch\n"
           "  Escape              the back key: pause and resume in play, close a dialog, leave a menu\n"
           "  F11                 toggle fullscreen\n"
           "\n"
           "Files:\n"
           "  "
        << engine::KeyValueStore::defaultPath()
        << "\n"
           "                      the progress store: records, notes, experience, level and unlocks\n"
           "                      ($XDG_DATA_HOME/tessavo, else ~/.local/share/tessavo)\n"
           "  ../share/tessavo/Resources\n"
           "                      the songs, pictures and sounds, found from the binary's folder\n"
           "                      (or a Resources folder beside the binary)\n"
           "\n"
           "Environment:\n"
           "  XDG_DATA_HOME       where the progress store's folder is made\n"
           "  TESSAVO_RESOURCES   a resource folder to use instead of the installed one\n";
}

void printDesktopVersion(std::ostream& out) { out << "tessavo " << TESSAVO_VERSION << "\n"; }

} // namespace desktop
