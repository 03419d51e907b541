/*
 * Turns a command line into one call of a subcommand. runSim answers the general help and version
 * requests itself, then finds the command in the table, splits the shared options from the
 * command's own, checks and applies the shared ones, and runs it. Usage errors found here give
 * status 2; otherwise the command's own status is passed on.
 */
#include "SimCommand.h"

#include "engine/base/Random.h"

#include <charconv>
#include <ostream>

namespace sim {
namespace {

void printHelp(std::ostream& out) {
    out << "Usage: tessavo-sim COMMAND [OPTION]...\n"
           "Run Tessavo headless, frame by frame at 1/60 s on a manual clock: no window, no sound\n"
           "card. For tests, benchmarks and chart authors.\n\n"
           "Commands:\n";
    for (const Command& c : commands()) {
        out << "  " << c.usage << "\n";
        if (*c.summary) out << "         " << c.summary << "\n";
    }
    out << "\nOptions every command takes:\n"
           "  --resources DIR   resource root (default: the one next to the executable)\n"
           "  --store FILE      progress store (default: a fresh store in memory)\n"
           "  --seed N          seed of the random generator\n"
           "  --help            this text (after a command: that command's usage)\n"
           "  --version         print the version and exit\n";
}

// Must list the same options as the branches in parseArgs: a name added only here would have its
// value read as a seed.
bool takesValue(const std::string& option) {
    return option == "--resources" || option == "--store" || option == "--seed";
}

} // namespace

// Shared options may stand anywhere after the command, and the rest keep their order: `--seed 7
// --frames 10` leaves "--frames", "10" in `rest`.
std::optional<Args> parseArgs(const std::vector<std::string>& argv, std::ostream& err) {
    Args args;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        if (!takesValue(a)) {
            args.rest.push_back(a);
            continue;
        }
        if (i + 1 >= argv.size()) {
            err << "tessavo-sim: " << a << " needs a value\n";
            return std::nullopt;
        }
        const std::string& value = argv[++i];
        if (a == "--resources") {
            args.common.resources = value;
        } else if (a == "--store") {
            args.common.store = value;
        } else {
            std::uint32_t seed = 0;
            // Read as unsigned 32-bit, so "-1" and 4294967296 are refused, and the test on `end`
            // refuses "7x".
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || end != value.data() + value.size()) {
                err << "tessavo-sim: --seed needs a whole number, not '" << value << "'\n";
                return std::nullopt;
            }
            args.common.seed = seed;
        }
    }
    return args;
}

int runSim(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err, bool exitsAfter) {
    if (argv.empty() || argv[0] == "--help" || argv[0] == "-h" || argv[0] == "help") {
        printHelp(out);
        // A bare call prints the same help but counts as a usage error.
        return argv.empty() ? 2 : 0;
    }
    if (argv[0] == "--version") {
        out << "tessavo-sim " << TESSAVO_VERSION << "\n";
        return 0;
    }
    for (const Command& c : commands()) {
        if (argv[0] != c.name) continue;
        auto args = parseArgs({argv.begin() + 1, argv.end()}, err);
        if (!args) return 2;
        args->exitsAfter = exitsAfter;
        // Looked for before the shared options are checked or applied, so a command's help works
        // even with a wrong resource folder and opens no store.
        for (const std::string& a : args->rest) {
            if (a == "--help") {
                out << "usage: tessavo-sim " << c.usage << "\n";
                return 0;
            }
        }
        if (const std::string wrong = checkCommonOptions(args->common); !wrong.empty()) {
            err << "tessavo-sim: " << wrong << "\n";
            return 2;
        }
        // The store is opened here only for commands whose harness will not do it, so that it is
        // opened once.
        applyCommonOptions(args->common, !c.opensTheGame);
        return c.run(*args, out, err);
    }
    err << "tessavo-sim: unknown command '" << argv[0] << "' (see --help)\n";
    return 2;
}

} // namespace sim
