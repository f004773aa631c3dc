#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qs::app {

// `quarry-siege balance stages|levels FROM TO [--tank FILE] [--skill FILE]`: prints the balance
// curves as tab-separated tables (one header row) for designers and maintainers. `args` are the
// words after "balance". Tables go to `out`, messages to `err`. Returns the exit code: 0 done,
// 1 a balance file could not be loaded, 2 the command line was not understood.
int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// What `balance --help` prints.
std::string BalanceHelpText();

}  // namespace qs::app
