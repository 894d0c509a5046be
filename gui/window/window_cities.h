// The main window's cities: the city collection, the labels of the cities
// drawn on the map, the mouse on the map (city names in the status line,
// the pop-up menu "MENU_3", the double click that centres the map), and the
// commands "Stadtkoordinaten &Laden..." (121) and "Stadt&koordinaten
// Speichern..." (127). One object per main window, a child of it.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <string>

#include "core/program/city_file.h"
#include "core/program/city_source.h"
#include "gui/map/city_drawing.h"
#include "gui/map/eclipse_map.h"
#include "gui/window/window_hosts.h"

class QMenu;
class QWidget;

namespace app {

// Commands of the pop-up menu "MENU_3".
namespace cmd {
inline constexpr int kDistanz = 151;
inline constexpr int kStadtLoeschen = 152;
inline constexpr int kNeuZeichnen = 153;
inline constexpr int kStadtpositionNormal = 156;
inline constexpr int kStadtLinksOben = 157;
inline constexpr int kStadtLinksUnten = 158;
inline constexpr int kStadtRechtsOben = 159;
}  // namespace cmd

class WindowCities : public QObject, public worldmap::CitySource, public worldmap::MapCityLayer {
  Q_OBJECT

 public:
  // A child of parent, working on the host's map.
  WindowCities(CityHost& host, QObject* parent);

  CityCollection& Collection() { return cities_; }
  const CityCollection& Collection() const { return cities_; }
  worldmap::CityLabelList& Labels() { return labels_; }
  // Position in the label list of the city under the mouse, -1 when none.
  int HoverLabel() const { return hoverLabel_; }
  // Empties the label list (its indexes refer to the collection as drawn).
  void ForgetLabels();

  // worldmap::CitySource: the collection as the dialogs list it.
  int CityCount() const override { return cities_.Count(); }
  std::string CityName(int index) const override { return cities_.At(index).name; }
  double CityLatitude(int index) const override { return cities_.At(index).latitude; }
  double CityLongitude(int index) const override { return cities_.At(index).longitude; }

  // worldmap::MapCityLayer: the cities over the base map (after the
  // graticule, before an eclipse); the label list is made anew and the
  // hover label reset.
  void ClearLabels() override { ForgetLabels(); }
  bool HasCities() const override { return !cities_.Empty(); }
  void DrawCities(platform::Canvas& dc, const worldmap::MapProjection& proj,
                  const worldmap::MapView& view) override;

  // Reads a city file behind the progress dialog (owned by progressOwner),
  // with the busy mark set; the map is drawn anew afterwards.
  CityReadResult LoadFile(const std::string& fileName, bool strict, QWidget* progressOwner);
  void CmLoadCities();
  void CmSaveCities();

  // The mouse on the map, in client pixels.
  void MouseMove(QPoint p);
  void RightButtonDown(QPoint p);
  void LeftButtonDown(QPoint p);
  void LeftDoubleClick(QPoint p);
  // The pop-up menu as a right click at PopupPoint shows it (enabled items
  // set); the caller owns it.
  QMenu* CreatePopupMenu();
  // Runs a command of the pop-up menu (151 ... 159) at PopupPoint.
  void PopupCommand(int id);
  QPoint PopupPoint() const { return popupPoint_; }
  // Latitude and longitude of the last left click on the map; latitude 100
  // until the first one.
  double LastPlaceLat() const { return lastLat_; }
  double LastPlaceLon() const { return lastLon_; }

  // What the distance line and the label placement drew over the map
  // picture: shown until the picture is composed anew. Null when nothing.
  const QImage& WindowDrawing() const { return overlay_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The picture to draw on "on the window only": the map picture plus
  // what was drawn over it since it was composed.
  QImage& OverlayImage();
  bool CityUnderMouse() const;
  QString ZoneTimeSpan() const;

  CityHost& window_;
  CityCollection cities_;
  worldmap::CityLabelList labels_;
  int hoverLabel_ = -1;
  QPoint popupPoint_;
  double lastLat_ = 100.0;
  double lastLon_ = 0.0;
  QImage overlay_;
  int overlayPicture_ = -1;  // MapPictureCount the overlay was made from
  QPointer<QWidget> overlayWidget_;
  // The map's widget, whose mouse events come here (kept apart from the
  // window, which is gone before its children at shut-down).
  QPointer<QWidget> client_;
};

}  // namespace app
