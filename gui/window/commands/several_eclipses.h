// The marks of the map of several solar eclipses (view mode 3) as the client
// area shows them: the kept picture is scaled to the client with its
// proportions, and the marks move with it. Computed from the picture, the
// client's size and the list alone, so that the painter, the click on a mark
// and the city layer's mouse handling share them without reaching into each
// other.
#pragma once

#include <QPoint>
#include <QSize>

#include <cstddef>
#include <optional>

#include "core/eclipse/search.h"

class QImage;

namespace app {

// Where the mark of the entry shows on a client of that size.
QPoint ShownMark(const QImage& picture, const eclipse::EclipseEntry& entry, int clientWidth,
                 int clientHeight);
// The entry of the list whose mark is under the client pixel p, within the
// hit distance.
std::optional<std::size_t> MarkAt(const QImage& picture, QSize client,
                                  const eclipse::EclipseList& list, QPoint p);

}  // namespace app
