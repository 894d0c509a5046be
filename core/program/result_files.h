#pragma once
// The result files of the "Datei" menu: the solar and lunar eclipse lists and
// the table of the central line of the current solar eclipse. Lines are
// UTF-8 without line ends; astro::WriteTextLines writes them as the program's
// text files (Windows-1252, CR LF, replaced whole or not at all).

#include <string>
#include <vector>

#include "core/eclipse/search.h"
#include "core/eclipse/solar_path.h"

namespace app {

// An angle in decimal degrees as the result tables write it: degrees and
// minutes "d.mm" as the city file writes them (seconds rounded into the
// minutes, a minute of 60 carried into the degree, fixed-point notation even
// next to zero), right-aligned in width characters.
std::string ResultAngleText(double degrees, int width);

// The eclipse list file: the header "Sonnenfinsternisse:" (solar) or
// "Mondfinsternisse:" (lunar), one list line per eclipse in list order, one
// empty line. An empty list gives no lines (a file of zero bytes).
std::vector<std::string> EclipseListLines(const eclipse::EclipseList& list, bool solar);

// One row of the central-line table: UT date and time, the central point
// (d.mm.ss, no fixed width), the northern and the southern umbral limit
// (d.mm, 8 characters each, or "  ------ -------" where the step has no
// such limit) and the central duration (m.ss, 7 characters). The northern
// limit is umbraEdge[0] on a total step and umbraEdge[1] on an annular one.
std::string FormatCentralLineRow(const eclipse::CentralLinePoint& point);

// The central-line table: the two header lines, one row per point with a
// shadow type of 1 or more, one empty line.
std::vector<std::string> CentralLineTableLines(const eclipse::CentralLineList& list);

}  // namespace app
