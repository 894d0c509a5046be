// Dialogs that take a place: latitude and longitude typed in (packed
// degrees d.mmss) or taken from the loaded cities. "Genaue geographische
// Koordinaten" (DIALOG_15) is the plain one; the location search builds on
// the same fields.
#pragma once

#include "core/program/city_source.h"
#include "platform/widgets/dialog.h"

#include <functional>

class QComboBox;
class QFormLayout;

namespace app {
class AngleField;
}

namespace eclipse {

namespace place_dialog {
inline constexpr int kLatitude = 101;
inline constexpr int kLongitude = 102;
inline constexpr int kCityList = 212;
}  // namespace place_dialog

inline constexpr std::uint32_t kPlaceDialogHelpContext = 1013;

// Text lengths of the fields.
inline constexpr int kLatitudeLength = 9;
inline constexpr int kLongitudeLength = 10;

// Fills the city list of a dialog with the names of the cities in their
// order, at once or bit by bit while the dialog runs.
using CityListFill = std::function<void(QComboBox* list)>;

// Appends every name at once.
CityListFill FillAllCities(const worldmap::CitySource& cities);

class PlaceEntryDialog : public app::HelpDialog {
  Q_OBJECT

 public:
  // latitude, longitude: packed degrees, east and north positive; the
  // cities must outlive the dialog. fill is called once at set-up when
  // there are cities (none: all names at once); without cities the list
  // stays disabled.
  PlaceEntryDialog(QWidget* parent, const QString& caption, std::uint32_t helpContext,
                   double& latitude, double& longitude, const worldmap::CitySource& cities,
                   CityListFill fill);

  QComboBox* CityList() const { return cityList_; }

 protected:
  void SetupWindow() override;
  // The rows "Stadt auswählen:", latitude and longitude.
  QFormLayout* PlaceRows() const { return rows_; }

  app::AngleField* lat_ = nullptr;
  app::AngleField* lon_ = nullptr;

 private:
  void CityChosen(int index);

  const worldmap::CitySource& cities_;
  CityListFill fill_;
  QComboBox* cityList_ = nullptr;
  QFormLayout* rows_ = nullptr;
};

struct PlaceTransfer {
  double latitude = 0;   // packed degrees
  double longitude = 0;  // packed degrees, east positive
  // The CONTROL key was held when the dialog was confirmed: Delta-T is then
  // fitted to the place as well.
  bool controlHeld = false;
};

class PlaceDialog : public PlaceEntryDialog {
  Q_OBJECT

 public:
  PlaceDialog(QWidget* parent, PlaceTransfer& transfer, const worldmap::CitySource& cities,
              CityListFill fill = {});

 protected:
  void Ok() override;
  // Enter with CONTROL held confirms as well (QDialog takes only a plain
  // Enter for its default button).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  PlaceTransfer& transfer_;
};

}  // namespace eclipse
