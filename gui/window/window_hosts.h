// What command groups of the main window need of it, each group the part it
// uses: the result files and the city report read the results; the map
// output paints the map off-screen; the cities read the map and the
// results, centre the map and write their own settings. The main window
// implements all of them; a group holds only its own interface.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "core/eclipse/search.h"
#include "core/eclipse/solar_path.h"
#include "core/map/map_projection.h"
#include "core/program/settings.h"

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
