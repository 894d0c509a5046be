#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <cstdint>
#include <map>

#include "map/city_source.h"
#include "map/map_projection.h"

class QCheckBox;
class QLineEdit;

namespace worldmap {

// Control ids of the map view dialog.
enum MapViewControl {
  kIdZoom = 201,
  kIdCenterLat = 202,
  kIdCenterLon = 203,
  kIdShowGrid = 204,
  kIdCenterGroup = 205,
  kIdHelp = 206,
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
};

// The city list of the dialog: filled with the names on its first use.
class LazyCityCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit LazyCityCombo(const CitySource& cities, QWidget* parent = nullptr);
  void showPopup() override;
  void focusInEvent(QFocusEvent* event) override;
  // Appends the names not yet added.
  void FillNames();

 private:
  const CitySource& cities_;
};

// The dialog "Ansicht der Erdkarte ändern" (resource Dialog_1). It edits a
// MapView directly: CenterLat and CenterLon in the packed degrees form
// (d.mmss) while the dialog runs, everything else as it stands. OK accepts
// only when every field accepts its text; the fields then write the record.
class MapViewDialog : public QDialog {
  Q_OBJECT
 public:
  MapViewDialog(QWidget* parent, MapView& transfer, const CitySource& cities, bool lunarMode,
                std::uint32_t helpContext = 0);

  QWidget* Control(int id) const;

  // The field checks, then the transfer into the record; false (dialog stays
  // open) when a field refused its text.
  bool TryAccept();

  void accept() override;

 private:
  void TransferToControls();
  void TransferFromControls();
  bool CheckZoom();
  bool CheckInterval();
  bool CheckAngle(int id);
  void Refuse(QLineEdit* field, const QString& text);
  void CityChosen(int index);

  MapView& transfer_;
  const CitySource& cities_;
  std::uint32_t helpContext_;
  std::map<int, QWidget*> controls_;
  QComboBox* zoom_ = nullptr;
  QLineEdit* lat_ = nullptr;
  QLineEdit* lon_ = nullptr;
  QComboBox* interval_ = nullptr;
  LazyCityCombo* cityList_ = nullptr;
  QComboBox* projection_ = nullptr;
  std::map<int, QCheckBox*> checks_;
};

// Runs the dialog on the view: converts the centre to the packed form for the
// dialog, sets the view's projection to the current type, and converts the
// centre back whatever the answer. Returns true for OK.
bool RunMapViewDialog(QWidget* parent, MapView& view, int currentProjection, const CitySource& cities,
                      bool lunarMode, std::uint32_t helpContext = 0);

}  // namespace worldmap
