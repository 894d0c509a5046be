#pragma once

#include <QString>

#include "platform/canvas.h"

namespace views {

// The text the animated windows write into their pictures.
inline const QString kAttributionText = QStringLiteral("Berechnet mit Selnara");

// Writes the attribution text into a picture of width x height pixels:
// 14-pixel italic letters in `colour` on a transparent background, running
// upwards along the right edge from the bottom corner (the text's top faces
// left and its cell lies between x = width - 15 and width - 2). The derived
// windows pass white on a black background and black otherwise.
void DrawAttributionText(platform::Canvas& dc, int width, int height, platform::Colour colour);

}  // namespace views
