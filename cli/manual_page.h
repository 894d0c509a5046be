#pragma once
// The manual page of selnara-cli in groff's man macros.

#include <string>
#include <vector>

#include "cli/commands.h"

namespace cli {

std::string ManualPage(const std::vector<Command>& commands);

}  // namespace cli
