// The dialog "Ansicht der Erdkarte ändern" (resource Dialog_1): zoom, centre,
// display switches, penumbra interval and projection of the main map.
#pragma once

#include <QCheckBox>
#include <QComboBox>

#include <cstdint>
#include <functional>

#include "core/map/map_projection.h"
#include "core/program/city_source.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/keyed_combo_box.h"

namespace app {
class AngleField;
class IntegerComboField;
class RealComboField;
}  // namespace app

namespace worldmap {

// Control ids of the map view dialog.
enum MapViewControl {
  kIdZoom = 201,
  kIdCenterLat = 202,
  kIdCenterLon = 203,
  kIdShowGrid = 204,
  kIdCenterGroup = 205,
  kIdHelp = app::kIdHelp,
  kIdShowCentralLine = 207,
  kIdShowUmbra = 208,
  kIdShowPenumbra = 209,
  kIdInterval = 210,
  kIdShowCities = 211,
  kIdCityList = 212,
  kIdProjection = 213,
  kIdCityLabel = 221,
  kIdLatLabel = 222,
  kIdLonLabel = 223,
  kIdIntervalLabel = 225,
  kIdShowDeltaTSigma = 226,
};

// The zoom factors the map dialogs offer, and the largest they take.
inline constexpr const char* kZoomChoices[] = {"0.0", "2.0", "2.5", "3.0", "4.0"};
inline constexpr double kZoomMax = 4.0;

// A check box whose state (0 or 1) is a flag of the transfer record.
class FlagCheckBox : public QCheckBox, public app::DialogControl {
 public:
  FlagCheckBox(int id, const QString& text, QWidget* parent = nullptr);
  void Bind(int* flag) { flag_ = flag; }

  void TransferToControl() override;
  void TransferFromControl() override;

 private:
  int* flag_ = nullptr;
};

// The drop-down list of the projections: the key of each entry is the
// projection type, which the transfer record holds as a whole number.
class ProjectionList : public app::KeyedComboBox {
 public:
  explicit ProjectionList(int id, QWidget* parent = nullptr);
  void Bind(int* projection) { projection_ = projection; }

  void TransferToControl() override;
  void TransferFromControl() override;

 private:
  int* projection_ = nullptr;
};

// Fills a "Stadt auswählen:" list with the names of the cities in their
// order while the dialog runs (the main window's idle list filling).
using CityListFill = std::function<void(QComboBox* list)>;

// The city list of the dialog: filled with the names on its first use,
// unless it is filled from outside.
class LazyCityCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit LazyCityCombo(const CitySource& cities, QWidget* parent = nullptr);
  void showPopup() override;
  void focusInEvent(QFocusEvent* event) override;
  // Appends the names not yet added.
  void FillNames();
  void SetLazy(bool lazy) { lazy_ = lazy; }

 private:
  const CitySource& cities_;
  bool lazy_ = true;
};

// The dialog edits a MapView directly: CenterLat and CenterLon in the packed
// degrees form (d.mmss) while the dialog runs, everything else as it stands.
// OK accepts only when every field accepts its text (in creation order, each
// with its own message); the fields then write the record.
class MapViewDialog : public app::HelpDialog {
  Q_OBJECT
 public:
  // fill, when given, is called at set-up when there are cities and fills
  // the city list; without it the list fills itself on first use.
  MapViewDialog(QWidget* parent, MapView& transfer, const CitySource& cities, bool lunarMode,
                std::uint32_t helpContext = 0, CityListFill fill = {});
  QComboBox* CityList() const { return cityList_; }

 protected:
  void SetupWindow() override;
  void Ok() override;

 private:
  void CityChosen(int index);

  const CitySource& cities_;
  CityListFill fill_;
  bool lunarMode_;
  app::RealComboField* zoom_ = nullptr;
  app::AngleField* lat_ = nullptr;
  app::AngleField* lon_ = nullptr;
  app::IntegerComboField* interval_ = nullptr;
  FlagCheckBox* showCities_ = nullptr;
  LazyCityCombo* cityList_ = nullptr;
};

// Runs the dialog on the view: converts the centre to the packed form for the
// dialog, sets the view's projection to the current type, and converts the
// centre back whatever the answer. Returns true for OK.
bool RunMapViewDialog(QWidget* parent, MapView& view, int currentProjection,
                      const CitySource& cities, bool lunarMode, std::uint32_t helpContext = 0,
                      CityListFill fill = {});

}  // namespace worldmap
