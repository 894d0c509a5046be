// Commands 123 "&Bild speichern...", 102 "&Grafik kopieren", 118 "&Drucker
// Setup..." and 119 "&Fensterinhalt drucken...": the map as a picture file,
// on the clipboard and on paper.
#include "gui/window/commands/map_output.h"
#include "gui/window/commands/window_commands.h"

#include <algorithm>
#include <cmath>

#include "core/program/city_file.h"
#include "gui/map/city_drawing.h"
#include "gui/map/eclipse_map.h"
#include "gui/window/command_table.h"
#include "gui/window/eclipse_window.h"
#include "platform/widgets/picture_commands.h"

namespace app {

namespace {

// The cities on a printed page: drawn as on the screen, but into a label
// list of their own, so that the list the mouse handling searches (names
// under the pointer, "Stadt Löschen") keeps the screen's pixels.
class PageCityLayer : public worldmap::MapCityLayer {
 public:
  PageCityLayer(const CityCollection* cities, int citySizePoints)
      : cities_(cities), citySizePoints_(citySizePoints) {}
  void ClearLabels() override { labels_.Clear(); }
  bool HasCities() const override { return cities_ != nullptr && !cities_->Empty(); }
  void DrawCities(platform::Canvas& dc, const worldmap::MapProjection& proj,
                  const worldmap::MapView& view) override {
    if (cities_ != nullptr)
      worldmap::DrawCities(dc, proj, view, *cities_, citySizePoints_, labels_);
  }

 private:
  const CityCollection* cities_;
  int citySizePoints_;
  worldmap::CityLabelList labels_;
};

}  // namespace

void PrintMap(MapOutputHost& w, platform::Canvas& page) {
  if (w.ViewMode() == kViewSeveral) {
    worldmap::CopyMapPicture(page, w.SeveralEclipsesPicture());
    return;
  }
  // The map drawing clamps its pixels to the screen's diagonal, which a page
  // at printer resolution exceeds: the page's diagonal takes its place.
  const int pageDiagonal = static_cast<int>(
      std::ceil(std::hypot(static_cast<double>(page.Width()), static_cast<double>(page.Height()))));
  PageCityLayer pageCities(w.LoadedCities(), w.AppSettings().CitySize);
  w.PaintMapCopy(page, pageDiagonal, &pageCities);
}

namespace {

// The window's printer, a child object of the window from its construction
// on, so that the printer chosen in the set-up is the one printed on.
class PrinterHolder : public QObject {
 public:
  explicit PrinterHolder(QObject* window) : QObject(window) {}
  WindowPrinter printer;
};

WindowPrinter& PrinterOf(MapOutputHost& w) {
  QObject* owner = w.DialogOwner();
  for (QObject* child : owner->children()) {
    if (auto* holder = dynamic_cast<PrinterHolder*>(child)) return holder->printer;
  }
  return (new PrinterHolder(owner))->printer;
}

struct ShownMap {
  QImage picture;
  QRect drawingArea;  // the projection's drawing rectangle in the picture
};

QRect DrawingArea(const worldmap::MapProjection& proj) {
  return QRect(QPoint(proj.area.left, proj.area.top),
               QPoint(proj.area.right - 1, proj.area.bottom - 1));
}

// What the client area shows: the kept picture, or, when the window keeps
// none that is current ("Inhalt des Hauptfensters speichern" off, or not
// composed since the last change), the map drawn for the purpose in the
// client's size.
ShownMap CurrentMap(MapOutputHost& w) {
  if (w.AppSettings().keepMapPicture && w.MapPictureCurrent()) {
    return {w.MapPicture(), DrawingArea(w.Projection())};
  }
  // The drawing dispatches events between its steps: no second long
  // command starts meanwhile.
  BusyScope busy(w);
  ShownMap shown;
  shown.picture = QImage(w.ClientSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  shown.picture.fill(Qt::white);
  platform::Canvas dc(&shown.picture);
  shown.drawingArea = DrawingArea(w.PaintMapCopy(dc, 0, nullptr));
  return shown;
}

}  // namespace

void CmSavePicture(EclipseWindow& w) {
  SavePictureAs(&w, CurrentMap(w).picture);
}

void CmCopyPicture(EclipseWindow& w) {
  const ShownMap shown = CurrentMap(w);
  CopyPictureArea(shown.picture, shown.drawingArea);
}

void CmPrinterSetup(EclipseWindow& w) {
  PrinterOf(w).Setup(&w);
}

void CmPrint(EclipseWindow& window) {
  MapOutputHost& w = window;
  WindowPrinter& printer = PrinterOf(w);
  if (!printer.ChoosePrinter(w.DialogOwner())) return;
  bool printed = false;
  {
    // Drawing the page may dispatch events; no second long command starts.
    BusyScope busy(w);
    printed = printer.PrintPage([&w](platform::Canvas& page) { PrintMap(w, page); });
  }
  if (!printed) printer.ReportFailure(w.DialogOwner());
}

void InstallPrinter(EclipseWindow& w) {
  new PrinterHolder(&w);
}

}  // namespace app
