#include "batch/command_line.h"

namespace kalvera::batch {

std::vector<std::string> CommandLineArguments(int argc, char **argv) {
    return {argv, argv + argc};
}

} // namespace kalvera::batch
