// "Suche zentrale Sonnenfinsternis" (DIALOG_13): the place, the start year,
// Delta-T (automatic, or a start value with a change per year) and the
// minimum obscuration of the search for the next deep solar eclipse there.
#pragma once

#include "core/eclipse/location_search.h"
#include "gui/dialogs/place_dialog.h"

namespace app {
class IntegerField;
class RealField;
}  // namespace app
namespace worldmap {
class FlagCheckBox;
}

namespace eclipse {

namespace location_dialog {
inline constexpr int kStartYear = 104;
inline constexpr int kDeltaTStart = 105;
inline constexpr int kDeltaTChange = 106;
inline constexpr int kMinObscuration = 107;
inline constexpr int kAutomatic = 109;
}  // namespace location_dialog

inline constexpr std::uint32_t kLocationSearchHelpContext = 1011;

// Ranges of the fields.
inline constexpr int kMinStartYear = -5000;
inline constexpr int kMaxStartYear = 9000;
inline constexpr double kMaxDeltaTChange = 100.0;

struct LocationSearchTransfer {
  double latitude = 0;   // packed degrees
  double longitude = 0;  // packed degrees, east positive
  std::int32_t startYear = 2000;
  double deltaTStartSeconds = 0;
  double deltaTChangePerYear = 0;
  double minObscuration = kDefaultMinObscuration;  // percent
  int automaticDeltaT = 1;                          // check box state
  // The rule whose values the Delta-T fields propose (in, not copied out).
  astro::DeltaTRule deltaTRule;
};

class LocationSearchDialog : public PlaceEntryDialog {
  Q_OBJECT

 public:
  LocationSearchDialog(QWidget* parent, LocationSearchTransfer& transfer,
                       const worldmap::CitySource& cities, CityListFill fill = {});

 protected:
  void SetupWindow() override;
  void Command(int id) override;
  void Ok() override;

 private:
  // Fills the Delta-T fields for the year in the start-year field.
  void StartYearChanged();
  void EnableDeltaTFields();

  astro::DeltaTRule deltaTRule_;
  app::IntegerField* startYear_ = nullptr;
  app::RealField* deltaTStart_ = nullptr;
  app::RealField* deltaTChange_ = nullptr;
  app::RealField* minObscuration_ = nullptr;
  worldmap::FlagCheckBox* automatic_ = nullptr;
};

// The search request of a confirmed dialog (place in decimal degrees).
LocationSearchRequest RequestOf(const LocationSearchTransfer& transfer);

}  // namespace eclipse
