#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/map/map_canvas.h"
#include "core/map/map_projection.h"

namespace worldmap {

// Magic numbers of the compressed World Data Bank II format.
inline constexpr std::int32_t kWdbMagicPlain = 0x20770002;
inline constexpr std::int32_t kWdbMagicShifted = 0x20770033;

// One decoded stroke: the move of the current point in seconds of arc.
struct WdbStroke {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  int bytes = 2;  // 2 (short) or 8 (long)
};

// Decodes the stroke beginning with the big-endian word w; next6 are the six
// bytes after it (used by a long stroke).
WdbStroke DecodeWdbStroke(std::uint16_t w, const std::uint8_t* next6);

// Visits the segments of a World Data Bank file held in memory: begin(lat,
// lon) for the first point of a segment and point(lat, lon) for every stroke
// (degrees). A wrong magic is reported through message with the text the
// user sees, and the file is then read as one with the plain magic. Reading
// past the end gives zero bytes; since nothing more could follow, decoding
// stops at the end of the data.
struct WdbVisitor {
  std::function<void(double latDeg, double lonDeg)> begin;
  std::function<void(double latDeg, double lonDeg)> point;
  std::function<void(const std::string& text)> message;
};
void ReadWorldDataBank(std::span<const std::uint8_t> file, const WdbVisitor& visitor);

// Draws one World Data Bank file with a pen in the border colour and leaves
// the null pen selected. A file that cannot be opened reads as empty (so it
// reports the magic 0).
void DrawWorldDataBankFile(MapCanvas& dc, const MapProjection& proj, const std::string& path, Rgb border,
                           const std::function<void(const std::string&)>& message);

}  // namespace worldmap
