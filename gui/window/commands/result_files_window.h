// Writing the result files from the main window.
#pragma once

#include <string>
#include <vector>

namespace app {

class ResultsHost;

// Writes the lines as a result file (Windows-1252, CR LF) whole or not at
// all; a failure keeps the old file and is reported in a message box owned
// by the window. True when the file was written.
bool SaveResultLines(ResultsHost& w, const std::string& path,
                     const std::vector<std::string>& lines);

}  // namespace app
