// Pixel tests of the device context: the drawing rules must give the same
// pixels everywhere, so the expected pixels are stated exactly.
#include <QtTest>

#include "platform/canvas.h"

#include <array>
#include <cmath>
#include <random>

using namespace platform;

namespace {

// Colour packs blue on top and red at the bottom, so Rgb(0xCC, 0x33, 0x0F) is 0x0F33CC, the
// reverse of QRgb. The tests therefore read single pixels through Canvas::GetPixel and not from
// the QImage.
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);

// A new QImage has undefined contents, so the fill is needed for a known ground. Canvas draws into
// the image it is given by pointer, which must outlive it.
QImage WhiteImage(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// Bounding box of the pixels that differ from `background`.
QRect InkBox(const Canvas& c, Colour background) {
  // Uniting a null rectangle with another gives the other, so the box starts at the first
  // differing pixel. If nothing was drawn the result stays null.
  QRect box;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      if (c.GetPixel(x, y) != background) box = box.united(QRect(x, y, 1, 1));
    }
  }
  return box;
}

// Counts exact matches over the whole canvas. Together with a few single pixels this also catches
// stray ink that the single checks would miss.
int CountColour(const Canvas& c, Colour colour) {
  int n = 0;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) n += c.GetPixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

// A busy picture of random colours, so that raster operations meet every bit.
QImage NoiseImage(int w, int h, unsigned seed) {
  // The seed fixes the picture, as the sequence of mt19937 is laid down by the C++ standard; a
  // failure can be repeated.
  QImage img(w, h, QImage::Format_RGB32);
  std::mt19937 gen(seed);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) img.setPixel(x, y, 0xFF000000u | (gen() & 0xFFFFFFu));
  }
  return img;
}

// Begins at the top, since y grows downwards and the first angle is -90 degrees, then goes on by
// 144 degrees. Centre (50, 50) and radius 45 give (50, 5), (76, 86), (7, 36) and so on, rounded to
// whole pixels.
std::array<QPoint, 5> Pentagram(QPoint centre, double radius) {
  std::array<QPoint, 5> pts;
  for (int i = 0; i < 5; ++i) {
    // Every second vertex of a regular pentagon: the five-pointed star.
    const double a = -M_PI / 2 + i * 4 * M_PI / 5;
    pts[static_cast<size_t>(i)] =
        QPoint(static_cast<int>(std::lround(centre.x() + radius * std::cos(a))),
               static_cast<int>(std::lround(centre.y() + radius * std::sin(a))));
  }
  return pts;
}

}  // namespace

// Draws with a Canvas on a small QImage and states the result by single pixels, bounding boxes or
// counts. The rules are those of the Windows GDI: a line leaves out its end pixel, boxes exclude
// their right and bottom edge, and pens and brushes combine with the picture through the raster
// operation. Each test makes its own image and canvas, so no pen, clip or mode carries over to
// another.
class CanvasTest : public QObject {
  Q_OBJECT

 private slots:
  void lineLeavesOutItsEndPixel_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("lastDrawn");
    QTest::newRow("horizontal") << QPoint(2, 3) << QPoint(12, 3) << QPoint(11, 3);
    QTest::newRow("leftwards") << QPoint(12, 3) << QPoint(2, 3) << QPoint(3, 3);
    QTest::newRow("vertical") << QPoint(5, 1) << QPoint(5, 9) << QPoint(5, 8);
    QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(9, 9) << QPoint(8, 8);
    // The line takes 16 steps in y and 2 in x. One step before the end, at y = 3, x has advanced
    // by 1.875, which rounds to the final column 6.
    QTest::newRow("steep up") << QPoint(4, 18) << QPoint(6, 2) << QPoint(6, 3);
  }
  void lineLeavesOutItsEndPixel() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, lastDrawn);
    QImage img = WhiteImage(20, 20);
    Canvas c(&img);
    c.SelectPen(SolidPen(kBlack));
    c.MoveTo(from.x(), from.y());
    c.LineTo(to.x(), to.y());
    QCOMPARE(c.GetPixel(from.x(), from.y()), kBlack);
    QCOMPARE(c.GetPixel(lastDrawn.x(), lastDrawn.y()), kBlack);
    QCOMPARE(c.GetPixel(to.x(), to.y()), kWhite);
    // The position moves to the end point although that pixel stays white; a following LineTo
    // starts there and draws it.
    QCOMPARE(c.CurrentPosition(), to);
    // A line has one pixel per step along its longer axis: "steep up" has max(2, 16) = 16. A
    // larger count would mean a doubled pixel in some step or the end point drawn.
    const int expected = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    QCOMPARE(CountColour(c, kBlack), expected);
  }

  void polylineDrawsSharedVerticesOnce() {
    // With XOR a vertex drawn twice would come out white again.
    QImage img = WhiteImage(20, 20);
    Canvas c(&img);
    // White XOR white is black, so one pass leaves black on this ground and a second one would
    // restore white.
    c.SelectPen(SolidPen(kWhite));
    c.SetROP2(R2_XORPEN);
    const QPoint pts[] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}};
    c.Polyline(pts);
    QCOMPARE(c.GetPixel(10, 2), kBlack);
    QCOMPARE(c.GetPixel(10, 10), kBlack);
    QCOMPARE(c.GetPixel(2, 10), kWhite);  // the last point is left out
    // Each of the three edges is 8 steps long and owns its start but not its end, which makes 24
    // pixels with no corner counted twice.
    QCOMPARE(CountColour(c, kBlack), 8 + 8 + 8);
  }

  // These operations undo themselves: D ^ P ^ P is D, inverting twice gives D, and so does NOT
  // XOR. With P = 0x5A and D = 0x3C, XOR gives 0x66 and then 0x3C again.
  void xorDrawnTwiceRestoresThePicture_data() {
    QTest::addColumn<int>("rop");
    QTest::addColumn<int>("penWidth");
    QTest::newRow("xor") << int(R2_XORPEN) << 0;
    QTest::newRow("xor wide pen") << int(R2_XORPEN) << 5;
    QTest::newRow("not") << int(R2_NOT) << 0;
    QTest::newRow("notxor") << int(R2_NOTXORPEN) << 3;
  }
  void xorDrawnTwiceRestoresThePicture() {
    QFETCH(int, rop);
    QFETCH(int, penWidth);
    const QImage original = NoiseImage(64, 48, 7);
    QImage img = original;
    Canvas c(&img);
    c.SetROP2(rop);
    c.SelectPen(SolidPen(Rgb(0x5A, 0xC3, 0x0F), penWidth));
    c.SelectBrush(SolidBrush(Rgb(0x12, 0x34, 0x56)));
    const QPoint star[] = {{32, 2}, {44, 40}, {12, 16}, {52, 16}, {20, 40}};
    // The shapes overlap, so a pixel may change several times in one pass. It returns to its old
    // value only if the second pass touches the same pixels equally often; MoveTo makes both
    // passes start from the same point.
    auto drawAll = [&] {
      c.MoveTo(0, 0);
      c.LineTo(63, 47);
      c.Ellipse(5, 5, 40, 30);
      c.Rectangle(30, 20, 60, 45);
      c.Polygon(star);
      c.Polyline(star);
    };
    drawAll();
    // Without this check a canvas that draws nothing at all would pass.
    QVERIFY(img != original);
    drawAll();
    QCOMPARE(img, original);
  }

  // In each channel the bits of pen and destination form all four pairs: 0xCC and 0xAA are
  // 11001100 and 10101010. One pixel is thus enough to tell any two-operand operation from the
  // others.
  void rasterOpsOfPens_data() {
    QTest::addColumn<int>("rop");
    QTest::addColumn<uint>("expected");
    // pen 0x0F33CC (R=0xCC G=0x33 B=0x0F), destination 0x5555AA.
    QTest::newRow("copypen") << int(R2_COPYPEN) << uint(Rgb(0xCC, 0x33, 0x0F));
    QTest::newRow("xorpen") << int(R2_XORPEN) << uint(Rgb(0xCC ^ 0xAA, 0x33 ^ 0x55, 0x0F ^ 0x55));
    // Red: 0xCC ^ 0xAA is 0x66, inverted 0x99. Green also gives 0x99, and blue goes from 0x5A to
    // 0xA5.
    QTest::newRow("notxorpen") << int(R2_NOTXORPEN)
                               << uint(Rgb(0xFF ^ 0xCC ^ 0xAA, 0xFF ^ 0x33 ^ 0x55,
                                           0xFF ^ 0x0F ^ 0x55));
    QTest::newRow("not") << int(R2_NOT) << uint(Rgb(0x55, 0xAA, 0xAA));
    QTest::newRow("mergepen") << int(R2_MERGEPEN)
                              << uint(Rgb(0xCC | 0xAA, 0x33 | 0x55, 0x0F | 0x55));
    QTest::newRow("maskpen") << int(R2_MASKPEN) << uint(Rgb(0xCC & 0xAA, 0x33 & 0x55, 0x0F & 0x55));
    QTest::newRow("black") << int(R2_BLACK) << uint(kBlack);
    QTest::newRow("white") << int(R2_WHITE) << uint(kWhite);
    QTest::newRow("nop") << int(R2_NOP) << uint(Rgb(0xAA, 0x55, 0x55));
  }
  void rasterOpsOfPens() {
    QFETCH(int, rop);
    QFETCH(uint, expected);
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(QColor(0xAA, 0x55, 0x55));
    Canvas c(&img);
    c.SetROP2(rop);
    c.SelectPen(SolidPen(Rgb(0xCC, 0x33, 0x0F)));
    c.MoveTo(0, 1);
    // The end is left out, so running to x = 4 covers the whole row of four pixels. The row below
    // shows that nothing else was touched.
    c.LineTo(4, 1);
    QCOMPARE(c.GetPixel(2, 1), Colour(expected));
    QCOMPARE(c.GetPixel(2, 2), Rgb(0xAA, 0x55, 0x55));
  }

  // Operations that use a source go through BitBlt, the others through PatBlt; `withSource`
  // chooses the call.
  void blockTransfers_data() {
    QTest::addColumn<uint>("rop");
    QTest::addColumn<bool>("withSource");
    QTest::addColumn<uint>("expected");
    // Per channel: source S = 0xF0, destination D = 0x3C, brush P = 0x81.
    QTest::newRow("srccopy") << uint(SRCCOPY) << true << uint(Rgb(0xF0, 0xF0, 0xF0));
    // 0xF0 ^ 0x3C is 0xCC; AND gives 0x30 and OR gives 0xFC in the rows below. The three bytes are
    // chosen so that each operation has a different result.
    QTest::newRow("srcinvert") << uint(SRCINVERT) << true << uint(Rgb(0xCC, 0xCC, 0xCC));
    QTest::newRow("srcand") << uint(SRCAND) << true << uint(Rgb(0x30, 0x30, 0x30));
    QTest::newRow("srcpaint") << uint(SRCPAINT) << true << uint(Rgb(0xFC, 0xFC, 0xFC));
    QTest::newRow("patcopy") << uint(PATCOPY) << false << uint(Rgb(0x81, 0x81, 0x81));
    QTest::newRow("dstinvert") << uint(DSTINVERT) << false << uint(Rgb(0xC3, 0xC3, 0xC3));
    QTest::newRow("whiteness") << uint(WHITENESS) << false << uint(kWhite);
    QTest::newRow("blackness") << uint(BLACKNESS) << false << uint(kBlack);
  }
  void blockTransfers() {
    QFETCH(uint, rop);
    QFETCH(bool, withSource);
    QFETCH(uint, expected);
    QImage srcImg(8, 8, QImage::Format_RGB32);
    srcImg.fill(QColor(0xF0, 0xF0, 0xF0));
    Canvas src(&srcImg);
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(QColor(0x3C, 0x3C, 0x3C));
    Canvas c(&img);
    c.SelectBrush(SolidBrush(Rgb(0x81, 0x81, 0x81)));
    if (withSource) {
      QVERIFY(c.BitBlt(2, 2, 4, 4, src, 0, 0, rop));
    } else {
      QVERIFY(c.PatBlt(2, 2, 4, 4, rop));
    }
    QCOMPARE(c.GetPixel(2, 2), Colour(expected));
    // The block starts at 2 and is 4 wide, so 5 is its last column and row. (6, 6) and (1, 2) lie
    // just outside and must keep the old colour.
    QCOMPARE(c.GetPixel(5, 5), Colour(expected));
    QCOMPARE(c.GetPixel(6, 6), Rgb(0x3C, 0x3C, 0x3C));
    QCOMPARE(c.GetPixel(1, 2), Rgb(0x3C, 0x3C, 0x3C));
  }

  void overlappingBlitReadsTheOldPixels() {
    QImage img = WhiteImage(12, 1);
    Canvas c(&img);
    for (int x = 0; x < 6; ++x) c.SetPixel(x, 0, Rgb(x * 10, 0, 0));
    // Source and destination are the same row, shifted by two. A plain copy from left to right
    // would overwrite pixel 2 with 0 before reading it, and pixel 4 would get 0 instead of 20.
    c.BitBlt(2, 0, 6, 1, c, 0, 0, SRCCOPY);
    for (int x = 0; x < 6; ++x) QCOMPARE(c.GetPixel(x + 2, 0), Rgb(x * 10, 0, 0));
  }

  void floodFillStopsAtTheBorderColour() {
    QImage img = WhiteImage(40, 30);
    Canvas c(&img);
    // A grey line through the box is not the border colour: the fill passes it.
    c.SelectPen(SolidPen(Rgb(128, 128, 128)));
    c.MoveTo(0, 15);
    c.LineTo(40, 15);
    c.SelectPen(SolidPen(kRed));
    c.SelectBrush(NullBrush());
    // Drawn after the grey line, so that the red outline has no gap at row 15. The box covers
    // columns 5 to 29 and rows 5 to 24.
    c.Rectangle(5, 5, 30, 25);
    c.SelectBrush(SolidBrush(kBlue));
    // The seed lies above the grey line; the blue pixels below it prove that the fill crossed it.
    QVERIFY(c.FloodFill(10, 10, kRed));
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool border = (x == 5 || x == 29) && y >= 5 && y <= 24;
        const bool borderRow = (y == 5 || y == 24) && x >= 5 && x <= 29;
        const bool inside = x > 5 && x < 29 && y > 5 && y < 24;
        // The order matters: `inside` is asked before row 15, because the grey pixels within the
        // box are painted over while those outside stay grey.
        const Colour expected = (border || borderRow) ? kRed
                                : inside              ? kBlue
                                : y == 15             ? Rgb(128, 128, 128)
                                                      : kWhite;
        QCOMPARE(c.GetPixel(x, y), expected);
      }
    }
    // On the border colour itself nothing happens.
    QVERIFY(!c.FloodFill(5, 10, kRed));
    // A seed outside the picture is refused as well.
    QVERIFY(!c.FloodFill(-1, 10, kRed));
  }

  void floodFillCombinesByTheRasterOperation() {
    // R2_MASKPEN: grey over white gives grey, over a line of another colour
    // the AND of both, and pixels the fill leaves as they were (black) do not
    // keep it going.
    QImage img = WhiteImage(30, 20);
    Canvas c(&img);
    c.SelectPen(SolidPen(Rgb(150, 200, 250)));
    c.MoveTo(0, 10);
    c.LineTo(30, 10);
    c.SelectPen(SolidPen(kBlack));
    c.MoveTo(15, 0);
    c.LineTo(15, 20);
    // 127 is 01111111, so the AND clears the top bit: the line's 150, 200, 250 become 22, 72, 122,
    // and black stays black.
    c.SelectBrush(SolidBrush(Rgb(127, 127, 127)));
    c.SetROP2(R2_MASKPEN);
    // Red occurs nowhere in the picture, so no border stops the fill. (25, 15) lies beyond the
    // black line and below the coloured one, and both must be passed to reach it.
    QVERIFY(c.FloodFill(5, 5, kRed));
    QCOMPARE(c.GetPixel(5, 5), Rgb(127, 127, 127));
    QCOMPARE(c.GetPixel(5, 10), Rgb(150 & 127, 200 & 127, 250 & 127));
    QCOMPARE(c.GetPixel(15, 5), kBlack);
    QCOMPARE(c.GetPixel(25, 15), Rgb(127, 127, 127));
    // A second fill of the same region changes nothing and ends.
    QVERIFY(c.FloodFill(25, 15, kRed));
    QCOMPARE(c.GetPixel(25, 15), Rgb(127, 127, 127));
  }

  void floodFillFillsARingCompletely() {
    QImage img = WhiteImage(101, 101);
    Canvas c(&img);
    c.SelectPen(SolidPen(kBlack));
    c.SelectBrush(NullBrush());
    c.Ellipse(0, 0, 101, 101);
    c.Ellipse(30, 30, 71, 71);
    // The outlines are kept before filling, as the fill is judged against them. The circles share
    // the centre 50.5, with radii of 50.5 and 20.5.
    QImage outlines = img.copy();
    c.SelectBrush(SolidBrush(kRed));
    QVERIFY(c.FloodFill(50, 10, kBlack));  // a seed in the ring above the hole
    const Canvas before(&outlines);
    int ring = 0;
    for (int y = 0; y < 101; ++y) {
      for (int x = 0; x < 101; ++x) {
        // Half a pixel is added because distances are measured from pixel centres. The bands from
        // 20 to 22 and from 49 to 51 are left unjudged, since the outlines run there and rounding
        // decides the pixels beside them.
        const double ro = std::hypot(x + 0.5 - 50.5, y + 0.5 - 50.5);
        const Colour now = c.GetPixel(x, y);
        if (before.GetPixel(x, y) == kBlack) {
          QCOMPARE(now, kBlack);
        } else if (ro < 20.0) {
          QCOMPARE(now, kWhite);  // the hole
        } else if (ro > 22.0 && ro < 49.0) {
          QCOMPARE(now, kRed);  // the ring, on both sides of the hole
          ++ring;
        } else if (ro > 51.0) {
          QCOMPARE(now, kWhite);  // outside the outer circle
        }
      }
    }
    // The band between radius 22 and 49 has an area of about 6000, so the bound makes sure that
    // the red check was really applied to it.
    QVERIFY(ring > 5000);
    // Every pixel inside the outer outline that is neither outline nor hole is filled.
    QCOMPARE(CountColour(c, kWhite) + CountColour(c, kRed) + CountColour(c, kBlack), 101 * 101);
  }

  void floodFillOfALargeAreaUsesNoRecursion() {
    // A serpentine corridor: a recursive fill would need one frame per pixel.
    QImage img = WhiteImage(1200, 1200);
    Canvas c(&img);
    c.SelectPen(SolidPen(kBlack));
    // Walls stand in the even columns and leave one open pixel at alternate ends: x = 2 is open at
    // row 0, and x = 4 at row 1199, because LineTo leaves out its end. The fill has to wind
    // through some 720,000 pixels.
    for (int x = 2; x < 1200; x += 2) {
      const bool fromTop = (x / 2) % 2 == 0;
      c.MoveTo(x, fromTop ? 0 : 1);
      c.LineTo(x, fromTop ? 1199 : 1200);
    }
    c.SelectBrush(SolidBrush(kBlue));
    QVERIFY(c.FloodFill(0, 0, kBlack));
    // No white is left, so the fill got as far as the last column.
    QCOMPARE(CountColour(c, kWhite), 0);
  }

  void alternateFillLeavesTheHoleOfAStar() {
    QImage img = WhiteImage(101, 101);
    Canvas c(&img);
    // Without a pen the colours come from the fill alone, and the edges cannot hide an error in
    // it.
    c.SelectPen(NullPen());
    c.SelectBrush(SolidBrush(kBlue));
    const auto star = Pentagram(QPoint(50, 50), 45.0);
    // From the centre a ray crosses two edges, an even number, so the alternate rule leaves it
    // empty; from a point of the star it crosses one.
    c.Polygon(star);
    QCOMPARE(c.GetPixel(50, 50), kWhite);  // the pentagon where the edges overlap
    QCOMPARE(c.GetPixel(50, 12), kBlue);   // the top point
    QCOMPARE(c.GetPixel(14, 39), kBlue);   // the left point
    QCOMPARE(c.GetPixel(2, 2), kWhite);
  }

  void polygonFillCoversHalfOpenSpans() {
    QImage img = WhiteImage(20, 20);
    Canvas c(&img);
    c.SelectPen(NullPen());
    c.SelectBrush(SolidBrush(kBlue));
    const QPoint square[] = {{2, 3}, {12, 3}, {12, 9}, {2, 9}};
    c.Polygon(square);
    // Left and top edges belong to the fill, right and bottom do not: x runs from 2 to 11 and y
    // from 3 to 8. Polygons that share an edge thus neither overlap nor leave a gap. QRect takes
    // both corners as included.
    QCOMPARE(InkBox(c, kWhite), QRect(QPoint(2, 3), QPoint(11, 8)));
    QCOMPARE(CountColour(c, kBlue), 10 * 6);
  }

  // Odd sizes have their centre on a pixel, even ones between two, and the narrow boxes leave few
  // pixels for the curve.
  void ellipseAndRectangleKeepToTheirBox_data() {
    QTest::addColumn<QRect>("box");  // left, top, right (exclusive), bottom (exclusive)
    QTest::newRow("circle 21") << QRect(QPoint(4, 4), QPoint(25, 25));
    QTest::newRow("circle 20") << QRect(QPoint(3, 5), QPoint(23, 25));
    QTest::newRow("flat") << QRect(QPoint(1, 10), QPoint(39, 16));
    QTest::newRow("tall") << QRect(QPoint(10, 1), QPoint(13, 38));
    QTest::newRow("tiny") << QRect(QPoint(7, 7), QPoint(9, 9));
  }
  void ellipseAndRectangleKeepToTheirBox() {
    QFETCH(QRect, box);
    // right() and bottom() return the second corner as it was given, which is used here as the
    // first column and row outside the shape.
    const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    for (const bool nullPen : {false, true}) {
      for (const bool ellipse : {true, false}) {
        QImage img = WhiteImage(40, 40);
        Canvas c(&img);
        c.SelectPen(nullPen ? NullPen() : SolidPen(kBlack));
        c.SelectBrush(SolidBrush(kBlue));
        if (ellipse) {
          c.Ellipse(l, t, r, b);
        } else {
          c.Rectangle(r, b, l, t);  // corners in either order
        }
        // Without a pen the shape loses one more column and row at the right and bottom: for the
        // box from 4 to 25 the ink ends at 24 with a pen and at 23 without.
        const QRect expected = nullPen ? QRect(QPoint(l, t), QPoint(r - 2, b - 2))
                                       : QRect(QPoint(l, t), QPoint(r - 1, b - 1));
        QCOMPARE(InkBox(c, kWhite), expected);
        // The null pen is left out because its shape is one pixel shorter and is not centred in
        // the box.
        if (ellipse && !nullPen) {
          // Symmetric about both axes of the box.
          for (int y = t; y < b; ++y) {
            for (int x = l; x < r; ++x) {
              // Columns l and r - 1 mirror each other: with l = 4 and r = 25, x = 4 is compared
              // with 24.
              QCOMPARE(c.GetPixel(x, y), c.GetPixel(l + r - 1 - x, y));
              QCOMPARE(c.GetPixel(x, y), c.GetPixel(x, t + b - 1 - y));
            }
          }
        }
      }
    }
  }

  void ellipseOutlineIsClosed() {
    // Filling inside the outline must not leak out of it.
    QImage img = WhiteImage(60, 40);
    Canvas c(&img);
    c.SelectPen(SolidPen(kBlack));
    c.SelectBrush(NullBrush());
    c.Ellipse(3, 2, 57, 37);
    c.SelectBrush(SolidBrush(kRed));
    QVERIFY(c.FloodFill(30, 20, kBlack));
    // The outside is one connected area, so a single gap in the outline would turn these corners
    // red.
    QCOMPARE(c.GetPixel(0, 0), kWhite);
    QCOMPARE(c.GetPixel(59, 39), kWhite);
    QCOMPARE(c.GetPixel(30, 20), kRed);
  }

  void styledPensAndBackgroundMode() {
    QImage img = WhiteImage(30, 3);
    Canvas c(&img);
    // The dots are three pixels on and three off, counted from the start of the line. Transparent
    // mode leaves the gaps alone; opaque mode paints them in the background colour.
    c.SelectPen(Pen{PenStyle::Dot, 0, kBlack});
    c.SetBkMode(TRANSPARENT);
    c.MoveTo(0, 0);
    c.LineTo(30, 0);
    c.SetBkMode(OPAQUE);
    c.SetBkColor(kRed);
    c.MoveTo(0, 2);
    c.LineTo(30, 2);
    // Twelve pixels cover two full periods of the pattern.
    for (int x = 0; x < 12; ++x) {
      const bool on = (x % 6) < 3;
      QCOMPARE(c.GetPixel(x, 0), on ? kBlack : kWhite);
      QCOMPARE(c.GetPixel(x, 2), on ? kBlack : kRed);
    }
  }

  void clippingLimitsEveryPrimitive() {
    QImage img = WhiteImage(30, 30);
    Canvas c(&img);
    // The calls below reach beyond this box, so each would leave ink outside it if it ignored the
    // clip.
    c.SetClipRect(QRect(10, 10, 10, 10));
    c.SelectPen(SolidPen(kBlack, 3));
    c.SelectBrush(SolidBrush(kBlue));
    c.MoveTo(0, 0);
    c.LineTo(29, 29);
    c.Ellipse(0, 0, 30, 30);
    c.PatBlt(0, 0, 30, 30, PATCOPY);
    // Letters and cell get the same colour, so text that escapes the clip is visible whichever of
    // the two it belongs to.
    c.SetTextColor(kRed);
    c.SetBkColor(kRed);
    c.SelectFont(Font{-20, 0, false, false, {}});
    c.TextOut(0, 5, QStringLiteral("WWWW"));
    // Lifted before measuring, so that the whole canvas is read without a clip. The ink box must
    // equal the clip box exactly: nothing outside it is painted, and the block fill reaches all
    // its edges.
    c.ClearClipRect();
    QCOMPARE(InkBox(c, kWhite), QRect(10, 10, 10, 10));
    QCOMPARE(c.GetPixel(9, 9), kWhite);
  }

  void textAlignment_data() {
    QTest::addColumn<uint>("align");
    QTest::newRow("left top") << uint(TA_LEFT | TA_TOP);
    QTest::newRow("right top") << uint(TA_RIGHT | TA_TOP);
    QTest::newRow("centre baseline") << uint(TA_CENTER | TA_BASELINE);
    QTest::newRow("left bottom") << uint(TA_LEFT | TA_BOTTOM);
  }
  void textAlignment() {
    QFETCH(uint, align);
    const QString text = QStringLiteral("HEH");
    QImage img = WhiteImage(200, 80);
    Canvas c(&img);
    c.SelectFont(Font::FromPoints(12, 96));
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels. The negative sign asks for the
    // height of the characters, not of the cell.
    QCOMPARE(c.CurrentFont().height, -16);
    const QSize extent = c.GetTextExtent(text);
    const TextMetrics tm = c.GetTextMetrics();
    QVERIFY(extent.width() > 20);
    QCOMPARE(extent.height(), tm.height);
    c.SetTextAlign(align);
    // The opaque background makes the text cell visible, so InkBox can measure its position and
    // not merely that of the letters.
    c.SetBkMode(OPAQUE);
    c.SetBkColor(kBlue);
    c.SetTextColor(kBlack);
    const int x = 100, y = 40;
    c.TextOut(x, y, text);
    // The opaque cell is the text extent placed by the alignment.
    const int left = (align & kTextAlignHorizontalMask) == TA_RIGHT    ? x - extent.width()
                     : (align & kTextAlignHorizontalMask) == TA_CENTER ? x - extent.width() / 2
                                                                       : x;
    const int top = (align & kTextAlignVerticalMask) == TA_BASELINE ? y - tm.ascent
                    : (align & kTextAlignVerticalMask) == TA_BOTTOM ? y - tm.height
                                                                    : y;
    QCOMPARE(InkBox(c, kWhite), QRect(left, top, extent.width(), extent.height()));
    // No antialiasing: every pixel is background, cell or ink.
    const int ink = CountColour(c, kBlack);
    QVERIFY(ink > 30);
    QCOMPARE(ink + CountColour(c, kBlue) + CountColour(c, kWhite), 200 * 80);
    // Capital letters stand on the baseline: the lowest ink row is the one above it.
    int lowestInk = -1;
    // Rows are scanned downwards, so the last hit is the lowest one. H and E have no descenders,
    // which makes that row the foot of the letters.
    for (int py = 0; py < 80; ++py) {
      for (int px = 0; px < 200; ++px) {
        if (c.GetPixel(px, py) == kBlack) lowestInk = py;
      }
    }
    QCOMPARE(lowestInk, top + tm.ascent - 1);
  }

  void transparentTextLeavesTheBackground() {
    QImage img = WhiteImage(100, 40);
    Canvas c(&img);
    c.SetBkMode(TRANSPARENT);
    // Blue must not appear in transparent mode; it is set so that a cell painted by mistake would
    // be noticed.
    c.SetBkColor(kBlue);
    c.SetTextColor(kRed);
    c.TextOut(5, 5, QStringLiteral("Äöüß"));
    QCOMPARE(CountColour(c, kBlue), 0);
    QVERIFY(CountColour(c, kRed) > 20);
    // Red and white account for all 4000 pixels, so there are no blended shades at the edges of
    // the letters.
    QCOMPARE(CountColour(c, kRed) + CountColour(c, kWhite), 100 * 40);
  }

  void hatchedBrushPattern() {
    QImage img = WhiteImage(16, 16);
    Canvas c(&img);
    c.SetBkMode(TRANSPARENT);
    // The brush is passed in without being selected. Its lines repeat every eight pixels from the
    // image's origin: (8, 3) is black, (9, 9) stays white.
    c.FillRect(QRect(0, 0, 16, 16), HatchBrush(HatchStyle::Cross, kBlack));
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        QCOMPARE(c.GetPixel(x, y), (x % 8 == 0 || y % 8 == 0) ? kBlack : kWhite);
      }
    }
  }

  void wildCoordinatesStayInsideTheClipBox() {
    // Random primitives far outside the picture: nothing crashes or hangs,
    // and no pixel outside the clip box changes.
    std::mt19937 gen(42);
    // Two such values can lie 4,000,000,000 apart, more than a 32-bit int holds, so widths and
    // slopes formed from them put the arithmetic to the test.
    std::uniform_int_distribution<int> wild(-2000000000, 2000000000);
    std::uniform_int_distribution<int> near(-300, 300);
    QImage img = WhiteImage(64, 64);
    Canvas c(&img);
    const QRect clip(8, 8, 40, 40);
    c.SetClipRect(clip);
    c.SelectBrush(SolidBrush(kBlue));
    for (int i = 0; i < 300; ++i) {
      // Odd rounds use the huge range, even ones stay near the picture, where shapes often cross
      // the clip box. The order in which arguments are evaluated is left to the compiler, so the
      // shapes may differ between builds; the checks hold for any coordinates.
      auto coord = [&] { return (i % 2) ? wild(gen) : near(gen); };
      // The pen width runs from 0 to 3, and every third round uses XOR, so thin and wide lines
      // meet both operations.
      c.SelectPen(SolidPen(kBlack, i % 4));
      c.SetROP2(i % 3 ? R2_COPYPEN : R2_XORPEN);
      c.MoveTo(coord(), coord());
      c.LineTo(coord(), coord());
      c.Ellipse(coord(), coord(), coord(), coord());
      c.Rectangle(coord(), coord(), coord(), coord());
      const QPoint pts[] = {{coord(), coord()}, {coord(), coord()}, {coord(), coord()}};
      c.Polygon(pts);
      c.Polyline(pts);
    }
    c.ClearClipRect();
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (!clip.contains(x, y)) QCOMPARE(c.GetPixel(x, y), kWhite);
      }
    }
  }

  void clippedEllipseMatchesTheWholeOne() {
    // Drawing a large ellipse through a small clip box gives the same pixels
    // there as drawing it whole.
    QImage whole = WhiteImage(120, 120);
    Canvas a(&whole);
    a.SelectPen(SolidPen(kBlack, 2));
    a.SelectBrush(SolidBrush(kBlue));
    a.Ellipse(-40, 5, 150, 110);
    QImage part = WhiteImage(120, 120);
    Canvas b(&part);
    b.SelectPen(SolidPen(kBlack, 2));
    b.SelectBrush(SolidBrush(kBlue));
    // The window holds a piece of the upper left outline, from about row 11 at its left edge to
    // row 6 at its right, so that ground, pen and fill are all compared.
    const QRect clip(10, 0, 30, 30);
    b.SetClipRect(clip);
    b.Ellipse(-40, 5, 150, 110);
    QCOMPARE(part.copy(clip), whole.copy(clip));
  }

  void pixelsOutsideTheImage() {
    QImage img = WhiteImage(4, 4);
    Canvas c(&img);
    // Columns run from 0 to 3, so 4 is the first one outside. Reading or setting there gives the
    // invalid colour, while a successful SetPixel returns the colour it set.
    QCOMPARE(c.GetPixel(4, 0), kInvalidColour);
    QCOMPARE(c.SetPixel(-1, 0, kBlack), kInvalidColour);
    QCOMPARE(c.SetPixel(3, 3, kRed), kRed);
    QCOMPARE(c.GetPixel(3, 3), kRed);
    // A line running far outside is cut, not wrapped.
    c.SelectPen(SolidPen(kBlack));
    c.MoveTo(-100, 1);
    c.LineTo(100, 1);
    // Of the 200 steps just the four with x from 0 to 3 lie in the picture; wrapping would have
    // blackened other rows too.
    QCOMPARE(CountColour(c, kBlack), 4);
  }
};

QTEST_MAIN(CanvasTest)
#include "canvas_test.moc"
