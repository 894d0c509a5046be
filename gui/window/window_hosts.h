// What command groups of the main window need of it, each group the part it
// uses: the result files and the city report read the results; the map
// output paints the map off-screen; the cities read the map and the
// results, centre the map and write their own settings; the eclipse
// commands search, compute and show eclipses. The main window
// implements all of them; a group holds only its own interface.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

#include "core/astro/calendar.h"
#include "core/eclipse/search.h"
#include "core/eclipse/solar_path.h"
#include "core/map/map_layer.h"
#include "core/map/map_projection.h"
#include "core/program/city_source.h"
#include "core/program/settings.h"

class QComboBox;
class QWidget;

namespace platform {
class Canvas;
}
namespace worldmap {
class MapCityLayer;
}

namespace app {

class CityCollection;
class DataWindow;
class StatusWindow;

// View modes.
inline constexpr int kViewSolar = 0;    // one solar eclipse or the plain map
inline constexpr int kViewLunar = 1;    // a lunar eclipse
inline constexpr int kViewSeveral = 3;  // several solar eclipses

// A long command runs between SetBusy and ClearBusy (they nest); see
// BusyScope.
class BusyMark {
 public:
  virtual void SetBusy() = 0;
  virtual void ClearBusy() = 0;
  virtual bool IsBusy() const = 0;

 protected:
  ~BusyMark() = default;
};

// The computed results, read only: the result files, the zone export and the
// city report.
class ResultsHost : public BusyMark {
 public:
  // The owner of dialogs and message boxes.
  virtual QWidget* DialogOwner() = 0;
  virtual const Settings& AppSettings() const = 0;
  virtual const eclipse::EclipseList& SolarEclipses() const = 0;
  virtual const eclipse::EclipseList& LunarEclipses() const = 0;
  virtual const eclipse::CentralLineList& CentralLine() const = 0;
  virtual double DeltaTHours() const = 0;
  virtual eclipse::SolarPathSetup PathSetup() const = 0;
  virtual const worldmap::MapView& MapView() const = 0;
  virtual DataWindow* Data() const = 0;

 protected:
  ~ResultsHost() = default;
};

// The map as the client area shows it, for a picture file, the clipboard and
// a printer page.
class MapOutputHost : public BusyMark {
 public:
  virtual QWidget* DialogOwner() = 0;
  virtual const Settings& AppSettings() const = 0;
  virtual int ViewMode() const = 0;
  virtual const QImage& SeveralEclipsesPicture() const = 0;
  virtual bool MapPictureCurrent() const = 0;
  virtual const QImage& MapPicture() const = 0;
  virtual const worldmap::MapProjection& Projection() const = 0;
  virtual QSize ClientSize() const = 0;
  // The loaded cities, none before the city layer is installed.
  virtual const CityCollection* LoadedCities() const = 0;
  // Paints the map into an off-screen device; see EclipseWindow.
  virtual worldmap::MapProjection PaintMapCopy(platform::Canvas& dc, int minDiagonal,
                                               worldmap::MapCityLayer* cities) = 0;

 protected:
  ~MapOutputHost() = default;
};

// What the cities on the map read and change of the window.
class CityHost : public BusyMark {
 public:
  virtual QWidget* DialogOwner() = 0;
  virtual QWidget* ClientArea() const = 0;
  virtual const Settings& AppSettings() const = 0;
  virtual void SetSettings(const Settings& settings) = 0;
  virtual int ViewMode() const = 0;
  virtual const worldmap::MapView& MapView() const = 0;
  virtual const worldmap::MapProjection& Projection() const = 0;
  virtual const eclipse::CentralLineList& CentralLine() const = 0;
  virtual const eclipse::EclipseList& SolarEclipses() const = 0;
  virtual const QImage& SeveralEclipsesPicture() const = 0;
  virtual const QImage& MapPicture() const = 0;
  virtual int MapPictureCount() const = 0;
  virtual bool Composing() const = 0;
  virtual void RedrawMap() = 0;
  virtual void CenterMapOn(double lat, double lon) = 0;
  virtual DataWindow* Data() const = 0;
  virtual StatusWindow* TopStatus() const = 0;
  virtual StatusWindow* BottomStatus() const = 0;
  virtual void ShowTemporaryStatus(const QString& text) = 0;
  virtual bool StatusLineFree() const = 0;
  virtual bool CitiesChanged() const = 0;
  virtual void SetCitiesChanged(bool changed) = 0;

 protected:
  ~CityHost() = default;
};

// What the eclipse commands (the eclipse dialogs, the path display, the
// buttons 505 and 506, a place's local circumstances) read and change: the
// lists, the clock and Delta-T, the central line, the view mode and what
// the status windows and the data window show.
class EclipseHost : public BusyMark {
 public:
  virtual QWidget* DialogOwner() = 0;
  virtual const Settings& AppSettings() const = 0;
  virtual void SetSettings(const Settings& settings) = 0;
  virtual eclipse::SolarPathSetup PathSetup() const = 0;

  virtual const eclipse::EclipseList& SolarEclipses() const = 0;
  virtual const eclipse::EclipseList& LunarEclipses() const = 0;
  virtual void SetSolarEclipses(const eclipse::EclipseList& list) = 0;
  virtual void SetLunarEclipses(const eclipse::EclipseList& list) = 0;

  virtual const eclipse::CentralLineList& CentralLine() const = 0;
  virtual void StartNewPath() = 0;
  virtual void SetCentralLine(const eclipse::CentralLineList& list, double greatestLat,
                              double greatestLon) = 0;
  virtual void SetGreatestWithoutZone(double greatestT, double lat, double lon) = 0;
  virtual void SetPathParameters(double stepMinutes, bool partialPhases) = 0;
  virtual void SetPathStep(double stepMinutes) = 0;

  virtual const astro::CalendarDate& CurrentDate() const = 0;
  virtual double CurrentTime() const = 0;
  virtual void SetClock(const astro::CalendarDate& date, double hours) = 0;
  virtual double DeltaTHours() const = 0;
  virtual void SetDeltaTHours(double hours) = 0;
  virtual double StarChartDeltaTHours() const = 0;
  virtual void SetStarChartDeltaTHours(double hours) = 0;
  // The program's directory, with a trailing "/" (the star catalogue).
  virtual const QString& ProgramDirectory() const = 0;

  virtual int ViewMode() const = 0;
  virtual void SetViewMode(int mode) = 0;
  virtual void SetHelpContext(std::uint32_t context) = 0;
  virtual int ZoomPosition() const = 0;
  virtual void SetScrollPositions(int lon, int lat, int zoom) = 0;
  virtual void RedrawMap() = 0;

  virtual StatusWindow* TopStatus() const = 0;
  virtual StatusWindow* BottomStatus() const = 0;
  virtual void ShowTemporaryStatus(const QString& text) = 0;
  virtual DataWindow* Data() const = 0;

  virtual worldmap::GeoPoint LastPlace() const = 0;
  virtual void SetLastPlace(const worldmap::GeoPoint& place) = 0;
  virtual const worldmap::CitySource& Cities() const = 0;
  virtual void SetIdleListFiller(QComboBox* list) = 0;

 protected:
  ~EclipseHost() = default;
};

// The eclipse commands and what command 107 needs besides: the map view it
// composes its picture in, and the picture of several eclipses.
class SeveralEclipsesHost : public EclipseHost {
 public:
  virtual QWidget* ClientArea() const = 0;
  virtual const worldmap::MapView& MapView() const = 0;
  virtual void SetMapView(const worldmap::MapView& view) = 0;
  virtual const worldmap::MapProjection& Projection() const = 0;
  virtual worldmap::MapCityLayer* CityLayer() const = 0;
  virtual const std::vector<worldmap::MapLayer>& FineLayers() const = 0;
  virtual double GreatestLat() const = 0;
  virtual double GreatestLon() const = 0;
  virtual const QImage& SeveralEclipsesPicture() const = 0;
  virtual void SetSeveralEclipsesPicture(QImage picture, const worldmap::MapProjection& proj) = 0;

 protected:
  ~SeveralEclipsesHost() = default;
};

// SetBusy for the lifetime of the object.
template <class Host>
class BusyScope {
 public:
  explicit BusyScope(Host& host) : host_(host) { host_.SetBusy(); }
  ~BusyScope() { host_.ClearBusy(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  Host& host_;
};

}  // namespace app
