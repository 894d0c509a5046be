// The map drawing's canvas on the device context: the state a part of the
// picture changes for itself comes back exactly, nested and part by part.
#include <QtTest>

#include "platform/canvas.h"
#include "platform/map/platform_map_canvas.h"
#include "tests/core/map/map_test_support.h"

using namespace platform;
using worldmap::MapCanvas;
using worldmap::PlatformMapCanvas;

namespace {

constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kGreen = Rgb(0, 160, 0);

// The values a setter of the device context replaces, read by setting them
// back at once.
Colour TextColourOf(Canvas& dc) {
  const Colour c = dc.SetTextColor(0);
  dc.SetTextColor(c);
  return c;
}
int BackgroundOf(Canvas& dc) {
  const int m = dc.SetBkMode(OPAQUE);
  dc.SetBkMode(m);
  return m;
}
unsigned TextAlignOf(Canvas& dc) {
  const unsigned a = dc.SetTextAlign(0);
  dc.SetTextAlign(a);
  return a;
}

}  // namespace

class PlatformMapCanvasTest : public QObject {
  Q_OBJECT

 private slots:
  void RestoresEveryPartItSaved() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas dc(&image);
    const Pen pen{PenStyle::Dot, 3, kRed};
    Font font;
    font.height = 20;
    font.italic = true;
    dc.SelectPen(pen);
    dc.SetROP2(R2_XORPEN);
    dc.SetTextColor(kBlue);
    dc.SetBkMode(OPAQUE);
    dc.SelectFont(font);
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);

    PlatformMapCanvas c(dc);
    c.SaveState(MapCanvas::kStatePen | MapCanvas::kStateDrawMode | MapCanvas::kStateTextColour |
                MapCanvas::kStateBackground | MapCanvas::kStateFont | MapCanvas::kStateTextAlign);
    c.SelectDashedPen(kGreen);
    c.SetMaskPenMode();
    c.SetTextColour(kGreen);
    c.SetTransparentBackground();
    c.SelectFontOfHeight(9);
    c.SetTextCentredOnBaseline();
    QCOMPARE(dc.CurrentPen().style, PenStyle::Dash);
    QCOMPARE(dc.CurrentFont().height, -9);
    QCOMPARE(TextAlignOf(dc), static_cast<unsigned>(TA_BASELINE | TA_CENTER));
    // A nested pair gives back its own part only.
    c.SaveState(MapCanvas::kStatePen);
    c.SelectPen(kBlue);
    c.SetCopyPenMode();
    c.RestoreState();
    QCOMPARE(dc.CurrentPen().style, PenStyle::Dash);
    QCOMPARE(dc.CurrentPen().colour, kGreen);
    QCOMPARE(dc.GetROP2(), static_cast<int>(R2_COPYPEN));
    c.RestoreState();

    QCOMPARE(dc.CurrentPen().style, pen.style);
    QCOMPARE(dc.CurrentPen().width, pen.width);
    QCOMPARE(dc.CurrentPen().colour, pen.colour);
    QCOMPARE(dc.GetROP2(), static_cast<int>(R2_XORPEN));
    QCOMPARE(TextColourOf(dc), kBlue);
    QCOMPARE(BackgroundOf(dc), static_cast<int>(OPAQUE));
    QCOMPARE(dc.CurrentFont().height, 20);
    QVERIFY(dc.CurrentFont().italic);
    QCOMPARE(TextAlignOf(dc), static_cast<unsigned>(TA_RIGHT | TA_BOTTOM));
  }

  void PartsNotSavedKeepTheirNewValue() {
    QImage image(10, 10, QImage::Format_RGB32);
    Canvas dc(&image);
    dc.SetTextColor(kBlue);
    PlatformMapCanvas c(dc);
    c.SaveState(MapCanvas::kStateBackground);
    c.SetTransparentBackground();
    c.SetTextColour(kGreen);
    c.RestoreState();
    QCOMPARE(BackgroundOf(dc), static_cast<int>(OPAQUE));
    QCOMPARE(TextColourOf(dc), kGreen);
  }

  void FillWhiteIgnoresBrushAndMode() {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    Canvas dc(&image);
    PlatformMapCanvas c(dc);
    c.SelectBrush(kRed);
    c.SetMaskPenMode();
    c.FillWhite(5, 5, 15, 10);
    QCOMPARE(dc.GetPixel(5, 5), Rgb(255, 255, 255));
    QCOMPARE(dc.GetPixel(14, 9), Rgb(255, 255, 255));
    QCOMPARE(dc.GetPixel(15, 9), Rgb(0, 0, 0));
    QCOMPARE(dc.GetPixel(14, 10), Rgb(0, 0, 0));
  }

  void DeviceContextOfACanvas() {
    QImage image(10, 10, QImage::Format_RGB32);
    Canvas dc(&image);
    PlatformMapCanvas c(dc);
    maptest::RecordingCanvas recorder;
    QCOMPARE(PlatformMapCanvas::DcOf(c), &dc);
    QCOMPARE(PlatformMapCanvas::DcOf(recorder), static_cast<Canvas*>(nullptr));
  }
};

QTEST_MAIN(PlatformMapCanvasTest)
#include "platform_map_canvas_test.moc"
