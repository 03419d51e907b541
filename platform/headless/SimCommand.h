#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// Options every subcommand shares.
struct CommonOptions {
    std::string resources;               // resource root; empty: next to the executable
    std::string store;                   // progress store file; empty: a fresh temporary one
    std::optional<std::uint32_t> seed;   // random seed; none: from the clock
};

struct Args {
    CommonOptions common;
    std::vector<std::string> rest;       // everything after the subcommand that is not common
};

using CommandFn = int (*)(const Args& args, std::ostream& out, std::ostream& err);

struct Command {
    const char* name;
    const char* usage;
    CommandFn run;
    const char* summary = "";  // one line for --help
};

// The table of subcommands, in the order `--help` lists them.
const std::vector<Command>& commands();

// Splits the common options out of argv[first..]; returns none on a bad value.
std::optional<Args> parseArgs(const std::vector<std::string>& argv, std::ostream& err);

// Points the engine at the chosen resources, store and seed.
void applyCommonOptions(const CommonOptions& options);

// The whole driver: `tessavo-sim COMMAND [options]`. Returns the exit status.
int runSim(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);

} // namespace sim
