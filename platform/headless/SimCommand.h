#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// Options every subcommand shares.
struct CommonOptions {
    std::string resources;             // resource root; empty: next to the executable
    std::string store;                 // progress store file; empty: a fresh one in memory
    std::optional<std::uint32_t> seed; // random seed; none: from the clock
};

struct Args {
    CommonOptions common;
    std::vector<std::string> rest; // everything after the subcommand that is not common
    // The process ends as soon as the command returns: a command may leave
    // the game standing instead of taking it apart (the exit frees it all).
    bool exitsAfter = false;
};

using CommandFn = int (*)(const Args& args, std::ostream& out, std::ostream& err);

struct Command {
    const char* name;
    const char* usage;
    CommandFn run;
    const char* summary = "";  // one line for --help
    bool opensTheGame = false; // its game harness opens the store, once
};

// The table of subcommands, in the order `--help` lists them.
const std::vector<Command>& commands();

// Splits the common options out of argv[first..]; returns none on a bad value.
std::optional<Args> parseArgs(const std::vector<std::string>& argv, std::ostream& err);

// What is wrong with the options ("" when nothing): a resource root that is
// not a folder.
std::string checkCommonOptions(const CommonOptions& options);
// Points the engine at the chosen resources and seed, and opens the chosen
// store unless `openStore` is false.
void applyCommonOptions(const CommonOptions& options, bool openStore = true);

// The whole driver: `tessavo-sim COMMAND [options]`. Returns the exit status.
// `exitsAfter`: the caller ends the process at once, without static
// destructors, so what the game holds need not be freed first.
int runSim(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err, bool exitsAfter = false);

} // namespace sim
