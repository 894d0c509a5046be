#pragma once
// The program's numbered German texts (message texts, labels, file-dialog
// titles and filters, list entries), as UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace res {

// The text of string number id cut to at most maxLen characters (characters,
// not bytes); empty for a number the table does not hold.
std::string LoadString(int id, std::size_t maxLen = SIZE_MAX);

// The whole text of string number id, empty when unknown.
std::string_view StringText(int id);

// Every number the table holds, ascending.
std::vector<int> StringNumbers();

}  // namespace res
