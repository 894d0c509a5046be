/*
 * Decodes a big-endian file of polylines and draws them on a map. DrawWorldDataBankFile loads the
 * whole file and hands ReadWorldDataBank a set of callbacks; the reader goes through header,
 * segments and strokes, adds each offset from DecodeWdbStroke to a running position and reports it
 * in degrees. The callbacks project the points and share one flag that tells whether the line can
 * be continued.
 */
#include "core/map/world_data_bank.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace worldmap {

namespace {

// Big-endian reader that yields zero bytes past the end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}
  bool AtEnd() const { return pos_ >= data_.size(); }
  // The position advances past the end too, so a truncated file reads as zeros and AtEnd stays
  // true.
  std::uint8_t Byte() { return pos_ < data_.size() ? data_[pos_++] : (++pos_, 0); }
  std::uint16_t U16() {
    // The high byte needs its own statement: the operands of | have no fixed order of evaluation,
    // so two calls in one expression could swap the bytes.
    const std::uint16_t hi = Byte();
    return static_cast<std::uint16_t>(hi << 8 | Byte());
  }
  std::int32_t I32() {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = v << 8 | Byte();
    return static_cast<std::int32_t>(v);
  }
  void Skip(std::size_t n) { pos_ += n; }
  void Read(std::uint8_t* out, int n) {
    for (int k = 0; k < n; ++k) out[k] = Byte();
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

// Reduces a 64-bit sum modulo 2^32, so that corrupt offsets wrap instead of overflowing a signed
// integer.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

}  // namespace

WdbStroke DecodeWdbStroke(std::uint16_t w, const std::uint8_t* next6) {
  WdbStroke s;
  if (w & 0x4000) {
    // Bit 14 is set here, so h is 0x40 to 0x7F for dx 0 to 63, or 0xC0 to 0xFF for -64 to -1; the
    // word 0x45FE gives dx 5 and dy -2.
    const int h = w >> 8;
    s.dx = h < 0x80 ? h - 0x40 : h - 0x100;
    s.dy = static_cast<std::int8_t>(w & 0xFF);
    s.bytes = 2;
    return s;
  }
  std::uint32_t x = static_cast<std::uint32_t>(w) << 16 | static_cast<std::uint32_t>(next6[0]) << 8 | next6[1];
  // Bit 30 is the short/long flag; a negative value has it set again.
  if (x & 0x80000000u) x |= 0x40000000u;
  s.dx = static_cast<std::int32_t>(x);
  const std::uint32_t y = static_cast<std::uint32_t>(next6[2]) << 24 | static_cast<std::uint32_t>(next6[3]) << 16 |
                          static_cast<std::uint32_t>(next6[4]) << 8 | next6[5];
  s.dy = static_cast<std::int32_t>(y);
  s.bytes = 8;
  return s;
}

void ReadWorldDataBank(std::span<const std::uint8_t> file, const WdbVisitor& visitor) {
  ByteReader in(file);
  const std::int32_t magic = in.I32();
  in.Skip(4);
  const std::int32_t segments = in.I32();
  in.Skip(8);
  std::int32_t shift = 0;
  std::int32_t latOffset = 0;
  std::int32_t lonOffset = 0;
  if (magic == kWdbMagicShifted) {
    in.Skip(20);
    shift = in.I32();
    latOffset = in.I32();
    lonOffset = in.I32();
  } else if (magic != kWdbMagicPlain && visitor.message) {
    visitor.message("invalid magic value: " + std::to_string(magic));
  }
  // The end test stops a segment count larger than the data from looping over zero bytes.
  for (std::int32_t g = 0; g < segments && !in.AtEnd(); ++g) {
    std::int32_t x = in.I32();
    std::int32_t y = in.I32();
    in.Skip(4);
    const int strokes = in.U16();
    in.Skip(2);
    // Only a negative shift has an effect: -2 multiplies the start by 4. The shift is done
    // unsigned, with its count masked to 0 to 31.
    if (shift < 0) {
      const int bits = (-static_cast<std::int64_t>(shift)) & 31;
      x = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) << bits);
      y = static_cast<std::int32_t>(static_cast<std::uint32_t>(y) << bits);
    }
    x = Wrap(static_cast<std::int64_t>(x) + lonOffset);
    y = Wrap(static_cast<std::int64_t>(y) + latOffset);
    if (visitor.begin) visitor.begin(y / 3600.0, x / 3600.0);
    for (int k = 0; k < strokes && !in.AtEnd(); ++k) {
      const std::uint16_t w = in.U16();
      std::uint8_t rest[6] = {0, 0, 0, 0, 0, 0};
      // A short stroke ends with its first word; reading six more bytes would swallow the strokes
      // after it.
      if (!(w & 0x4000)) in.Read(rest, 6);
      const WdbStroke s = DecodeWdbStroke(w, rest);
      x = Wrap(static_cast<std::int64_t>(x) + s.dx);
      y = Wrap(static_cast<std::int64_t>(y) + s.dy);
      if (visitor.point) visitor.point(y / 3600.0, x / 3600.0);
    }
  }
}

void DrawWorldDataBankFile(MapCanvas& dc, const MapProjection& proj, const std::string& path, Rgb border,
                           const std::function<void(const std::string&)>& message) {
  std::vector<std::uint8_t> bytes;
  {
    std::ifstream f(path, std::ios::binary);
    // If the file does not open, bytes stays empty, the segment count reads as 0 and nothing is
    // drawn.
    if (f) bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  dc.SelectPen(border);
  bool down = false;
  WdbVisitor v;
  v.begin = [&](double lat, double lon) {
    const auto pt = Project(proj, lat, lon);
    down = pt.has_value();
    if (pt) dc.MoveTo(pt->x, pt->y);
  };
  v.point = [&](double lat, double lon) {
    const auto pt = Project(proj, lat, lon);
    if (!pt) {
      // Breaks the line at an invisible point; the next visible one then only moves the pen, so no
      // chord is drawn across the gap.
      down = false;
    } else if (down) {
      dc.LineTo(pt->x, pt->y);
    } else {
      dc.MoveTo(pt->x, pt->y);
      down = true;
    }
  };
  v.message = message;
  ReadWorldDataBank(bytes, v);
  dc.SelectNullPen();
}

}  // namespace worldmap
