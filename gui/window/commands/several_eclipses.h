// The marks of the map of several solar eclipses (view mode 3) as the client
// area shows them: the kept picture is scaled to the client with its
// proportions, and the marks move with it.
#pragma once

#include <QPoint>

#include <cstddef>
#include <optional>

#include "core/eclipse/search.h"

namespace app {

class EclipseWindow;

// Where the mark of the entry shows on a client of that size.
QPoint ShownMark(const EclipseWindow& window, const eclipse::EclipseEntry& entry, int clientWidth,
                 int clientHeight);
// The entry whose mark is under the client pixel p, within the hit distance.
std::optional<std::size_t> MarkAt(const EclipseWindow& window, QPoint p);

}  // namespace app
