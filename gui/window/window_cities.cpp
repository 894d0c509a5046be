/*
 * Connects the city collection with the map the user sees and points at. Mouse events of the
 * client area arrive through an event filter; a move finds the label under the pointer and keeps
 * its position in hoverLabel_, which the pop-up menu's city commands then work on. Distance lines
 * and moved labels go into overlay_, a copy of the map picture that a transparent child widget
 * paints on top. The copy is tied to the picture count and size, so a newly composed map makes it
 * stale. Labels refer to cities by index, so they are emptied before the collection is loaded or
 * cleared.
 */
#include "gui/window/window_cities.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

#include "core/astro/text_forms.h"
#include "core/program/city_file.h"
#include "gui/dialogs/city_open_dialog.h"
#include "gui/dialogs/city_reading.h"
#include "gui/window/commands/several_eclipses.h"
#include "gui/window/data_window.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/file_dialog.h"
#include "platform/widgets/status_window.h"

namespace app {
namespace {

constexpr int kStrAllFiles = 1010;
constexpr int kStrTextFiles = 1011;
constexpr int kStrWarning = 1041;
constexpr int kStrCities = 1059;
constexpr int kStrDeleteChangedCities = 1114;
constexpr int kStrSaveCities = 1115;
constexpr std::size_t kSaveTitleChars = 30;

// Shows what was drawn over the map picture "on the window only", under the
// status windows, scroll bars and buttons.
class OverlayWidget : public QWidget {
 public:
  // Mouse events pass through to the client area below; otherwise its event filter would see no
  // moves or clicks on the map.
  OverlayWidget(QWidget* parent, CityHost& window, const QImage& image, const int& picture)
      : QWidget(parent), window_(window), image_(image), picture_(picture) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("cityOverlay"));
  }

 protected:
  // A drawing made over another picture, or at another size, would not match the map beneath it,
  // so nothing is painted then and the map itself shows.
  void paintEvent(QPaintEvent*) override {
    // A picture being composed is shown as it grows, without what was drawn
    // over the last one.
    if (image_.isNull() || window_.Composing() || picture_ != window_.MapPictureCount() ||
        image_.size() != window_.MapPicture().size()) {
      return;
    }
    QPainter(this).drawImage(0, 0, image_);
  }

 private:
  CityHost& window_;
  // References to the owner's overlay image and its picture count: a newly made overlay is seen at
  // the next paint without being handed over.
  const QImage& image_;
  const int& picture_;
};

}  // namespace

WindowCities::WindowCities(CityHost& host, QObject* parent) : QObject(parent), window_(host) {
  setObjectName(QStringLiteral("windowCities"));
  QWidget* client = window_.ClientArea();
  client_ = client;
  if (client != nullptr) {
    // Without tracking, Qt reports moves only while a button is held, and city names would not
    // follow the pointer.
    client->setMouseTracking(true);
    client->installEventFilter(this);
    overlayWidget_ = new OverlayWidget(client, window_, overlay_, overlayPicture_);
    overlayWidget_->setGeometry(client->rect());
    // Puts the overlay at the bottom of the client's child widgets, so that it does not cover the
    // others.
    overlayWidget_->lower();
  }
}

// hoverLabel_ is a position in labels_, so the two are reset together.
void WindowCities::ForgetLabels() {
  labels_.Clear();
  hoverLabel_ = -1;
}

void WindowCities::DrawCities(platform::Canvas& dc, const worldmap::MapProjection& proj,
                              const worldmap::MapView& view) {
  hoverLabel_ = -1;
  worldmap::DrawCities(dc, proj, view, cities_, window_.AppSettings().CitySize, labels_);
}

CityReadResult WindowCities::LoadFile(const std::string& fileName, bool strict,
                                      QWidget* progressOwner) {
  CityReadResult result;
  {
    // The reading dispatches events after every city: nothing else may use
    // or change the collection meanwhile, and the window may not close.
    BusyScope busy(window_);
    // Emptied before reading because the collection is about to change, and again afterwards
    // because events dispatched during the reading could have filled the list.
    ForgetLabels();
    result = ReadCityFileInWindow(fileName, strict, cities_, progressOwner, window_.DialogOwner());
    ForgetLabels();
  }
  // Runs after the inner block has ended, when this method's busy mark is already released.
  window_.RedrawMap();
  return result;
}

void WindowCities::CmLoadCities() {
  std::string fileName = "*.txt";
  CityOpenDialog dialog(window_.DialogOwner(), cities_.Count());
  if (!dialog.Execute(fileName)) return;
  if (dialog.options & kLoadDeleteCities) {
    // Unsaved changes need a Yes before the collection is cleared. After a No the cities stay, and
    // the chosen file is still read.
    bool clear = true;
    if (window_.CitiesChanged()) {
      clear = platform::MessageBox(
                  window_.DialogOwner(), LoadText(kStrDeleteChangedCities), LoadText(kStrWarning),
                  platform::MB_YESNO | platform::MB_ICONEXCLAMATION) == platform::IDYES;
    }
    if (clear) {
      ForgetLabels();
      cities_.Clear();
      window_.SetCitiesChanged(false);
    }
  }
  // Loading without "Automatisch laden" switches the automatic load off.
  Settings settings = window_.AppSettings();
  settings.CitiesFile.clear();
  if (dialog.options & kLoadAutomatic) settings.CitiesFile = fileName;
  window_.SetSettings(settings);
  LoadFile(fileName, (dialog.options & kLoadStrict) != 0, window_.DialogOwner());
  platform::PumpMessages();
  if (window_.StatusLineFree()) {
    window_.ShowTemporaryStatus(QString::number(cities_.Count()) + LoadText(kStrCities));
  }
}

void WindowCities::CmSaveCities() {
  std::string fileName = "*.txt";
  FileDialog dialog(window_.DialogOwner());
  dialog.title = LoadText(kStrSaveCities, kSaveTitleChars);
  dialog.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  dialog.defaultExtension = QStringLiteral("txt");
  dialog.AddFilter(LoadText(kStrTextFiles), QStringLiteral("*.TXT"));
  dialog.AddFilter(LoadText(kStrAllFiles), QStringLiteral("*.*"));
  if (!dialog.Execute(fileName)) return;
  if (WriteCityFile(fileName, cities_)) {
    window_.SetCitiesChanged(false);
    return;
  }
  // The old file is still there; the changes stay marked as unsaved.
  platform::MessageBox(window_.DialogOwner(),
                       QStringLiteral("Die Städte-Datei konnte nicht gespeichert werden:\n") +
                           QString::fromStdString(fileName),
                       QString(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

// Needs a non-empty central line, since front() and back() are undefined on an empty one;
// MouseMove tests haveLine before each call.
QString WindowCities::ZoneTimeSpan() const {
  const auto& points = window_.CentralLine().points;
  auto time = [](float t) {
    return QString::fromStdString(astro::RealToText(astro::ToPacked(t), 5, 2));
  };
  return QStringLiteral("UT: ") + time(points.front().timeUt) + QStringLiteral(" - ") +
         time(points.back().timeUt);
}

// The mode and range tests matter because hoverLabel_ can be out of date: MouseMove returns early
// in the view of several eclipses, while busy or while the status line is taken, and leaves the
// old value in place.
bool WindowCities::CityUnderMouse() const {
  return window_.ViewMode() == kViewSolar && !cities_.Empty() &&
         window_.MapView().showCities == 1 && hoverLabel_ >= 0 && hoverLabel_ < labels_.Count();
}

void WindowCities::MouseMove(QPoint p) {
  if (window_.IsBusy()) return;  // the hourglass is shown while busy
  QWidget* client = window_.ClientArea();
  if (window_.ViewMode() == kViewSeveral) {
    const bool onMark = MarkAt(window_.SeveralEclipsesPicture(), window_.ClientArea()->size(),
                               window_.SolarEclipses(), p)
                            .has_value();
    client->setCursor(onMark ? Qt::CrossCursor : Qt::ArrowCursor);
    return;
  }
  if (!window_.StatusLineFree()) return;
  client->setCursor(Qt::ArrowCursor);
  const bool haveLine = !window_.CentralLine().points.empty();
  if (window_.ViewMode() == kViewSolar && window_.MapView().showCities == 1) {
    // Two different numbers come from one search: the returned value is the city's index in the
    // collection, while FoundPosition gives the place in the label list, which the pop-up commands
    // need.
    const int found = labels_.FindCityLabel(p.x(), p.y());
    if (found != worldmap::kNoCityLabel) {
      window_.BottomStatus()->SetText(QString::fromStdString(cities_.At(found).name));
      hoverLabel_ = labels_.FoundPosition();
      return;
    }
    if (haveLine) window_.BottomStatus()->SetText(ZoneTimeSpan());
    hoverLabel_ = -1;
    return;
  }
  window_.BottomStatus()->SetText(haveLine ? ZoneTimeSpan() : QString());
}

// Each action carries its command number as data, which RightButtonDown reads back. An entry
// without text becomes a separator.
QMenu* WindowCities::CreatePopupMenu() {
  auto* menu = new QMenu(window_.DialogOwner());
  menu->setObjectName(QStringLiteral("MENU_3"));
  struct Item {
    int id;
    const char* text;
  };
  static constexpr Item kItems[] = {
      {cmd::kDistanz, "&Distanz"},
      {cmd::kNeuZeichnen, "Neu &zeichnen"},
      {0, nullptr},
      {cmd::kStadtLinksOben, "&Stadt Links Oben"},
      {cmd::kStadtLinksUnten, "Stadt Links &Unten"},
      {cmd::kStadtRechtsOben, "Stadt &Rechts Oben"},
      {cmd::kStadtpositionNormal, "Stadtposition &Normal"},
      {0, nullptr},
      {cmd::kStadtLoeschen, "Stadt &Löschen"},
  };
  const bool onCity = CityUnderMouse();
  for (const Item& item : kItems) {
    if (item.text == nullptr) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(item.text));
    action->setData(item.id);
    action->setObjectName(QStringLiteral("command%1").arg(item.id));
    if (item.id == cmd::kDistanz) continue;
    if (item.id == cmd::kNeuZeichnen) {
      // onCity already implies the solar view, so in effect this is disabled only in the view of
      // several eclipses.
      action->setEnabled(onCity || window_.ViewMode() != kViewSeveral);
    } else {
      action->setEnabled(onCity);
    }
  }
  return menu;
}

void WindowCities::RightButtonDown(QPoint p) {
  popupPoint_ = p;
  // While a long command runs, nothing of the menu may run.
  if (window_.IsBusy()) return;
  QMenu* menu = CreatePopupMenu();
  const QAction* chosen = menu->exec(window_.ClientArea()->mapToGlobal(p));
  // A menu closed without a choice gives a null action and so id 0, which runs nothing. The id is
  // read before the delete because the menu owns its actions.
  const int id = chosen != nullptr ? chosen->data().toInt() : 0;
  delete menu;
  if (id != 0) PopupCommand(id);
}

// Remembers the starting point for the distance command. A click off the map keeps the previous
// place.
void WindowCities::LeftButtonDown(QPoint p) {
  if (const auto place = worldmap::Unproject(window_.Projection(), p.x(), p.y())) {
    lastLat_ = place->latDeg;
    lastLon_ = place->lonDeg;
  }
}

void WindowCities::LeftDoubleClick(QPoint p) {
  if (window_.Projection().kind == worldmap::kWorldMap || window_.CentralLine().points.empty() ||
      window_.ViewMode() != kViewSolar) {
    return;
  }
  const auto place = worldmap::Unproject(window_.Projection(), p.x(), p.y());
  if (!place) return;
  // The first press of the double click may already have opened the data window through
  // ShowPlaceData.
  window_.Data()->hide();
  window_.CenterMapOn(place->latDeg, place->lonDeg);
}

// Starts a fresh copy when the map picture has changed and otherwise returns the existing one, so
// several lines and moved labels add up. Drawing on a copy leaves the map picture itself
// unchanged.
QImage& WindowCities::OverlayImage() {
  if (overlay_.isNull() || overlayPicture_ != window_.MapPictureCount() ||
      overlay_.size() != window_.MapPicture().size()) {
    overlay_ = window_.MapPicture().copy();
    overlayPicture_ = window_.MapPictureCount();
  }
  return overlay_;
}

void WindowCities::PopupCommand(int id) {
  if (window_.IsBusy()) return;
  switch (id) {
    case cmd::kDistanz: {
      // lastLat_ starts at 100, outside the range of real latitudes, so no distance is drawn
      // before a first left click on the map.
      if (std::fabs(lastLat_) > 90.0 || window_.MapPicture().isNull()) return;
      const auto place = worldmap::Unproject(window_.Projection(), popupPoint_.x(), popupPoint_.y());
      if (!place) return;
      platform::Canvas dc(&OverlayImage());
      const double km =
          worldmap::DrawDistanceLine(dc, lastLon_, lastLat_, place->lonDeg, place->latDeg,
                                     window_.Projection(), window_.AppSettings().Color_CLine);
      overlayWidget_->update();
      // Lets the pending repaint show the line before the status line is checked and written.
      platform::PumpMessages();
      if (window_.StatusLineFree()) {
        const QString text = QString::fromStdString(astro::RealToText(km, 7, 1)) + QStringLiteral(" km");
        window_.ShowTemporaryStatus(text);
        if (window_.ViewMode() == kViewSeveral) window_.TopStatus()->SetText(text);
      }
      return;
    }
    case cmd::kNeuZeichnen:
      window_.RedrawMap();
      return;
    case cmd::kStadtLoeschen:
      if (!CityUnderMouse()) return;
      worldmap::DeleteLabeledCity(labels_, hoverLabel_, cities_);
      window_.SetCitiesChanged(true);
      // The position belonged to the deleted city; a second delete without a mouse move in between
      // must not hit another label.
      hoverLabel_ = -1;
      return;
    case cmd::kStadtpositionNormal:
    case cmd::kStadtLinksOben:
    case cmd::kStadtLinksUnten:
    case cmd::kStadtRechtsOben: {
      if (!CityUnderMouse() || window_.MapPicture().isNull()) return;
      platform::Canvas dc(&OverlayImage());
      // The placement is the distance from the first id, so 156 gives 0, 157 gives 1, 158 gives 2
      // and 159 gives 3. The four command numbers must stay consecutive and in this order.
      if (worldmap::SetLabelPlacement(dc, labels_, hoverLabel_, cities_,
                                      id - cmd::kStadtpositionNormal,
                                      window_.AppSettings().CitySize)) {
        window_.SetCitiesChanged(true);
        overlayWidget_->update();
      }
      return;
    }
    default:
      return;
  }
}

// Returns false in every case, so the client and its other filters still get the events. client_
// turns null once the widget is destroyed, which ends the handling at shut-down.
bool WindowCities::eventFilter(QObject* watched, QEvent* event) {
  if (client_.isNull() || watched != client_.data()) return false;
  switch (event->type()) {
    case QEvent::MouseMove:
      MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
      break;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) RightButtonDown(mouse->position().toPoint());
      if (mouse->button() == Qt::LeftButton) LeftButtonDown(mouse->position().toPoint());
      break;
    }
    // Qt sends this in place of the second press, so LeftButtonDown runs only for the first one.
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) LeftDoubleClick(mouse->position().toPoint());
      break;
    }
    case QEvent::Resize:
      if (!overlayWidget_.isNull()) overlayWidget_->setGeometry(client_->rect());
      break;
    default:
      break;
  }
  return false;
}

}  // namespace app
