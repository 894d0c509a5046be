// "Darstellung der Sternkarte" (resource Dialog_14): date, zone time, place
// and Delta-T of a star chart.
#pragma once

#include "core/astro/calendar.h"
#include "platform/widgets/dialog.h"

namespace views {

namespace star_chart_dialog {
inline constexpr int kDate = 261;
inline constexpr int kZoneTime = 262;
inline constexpr int kLatitude = 263;
inline constexpr int kLongitude = 264;
inline constexpr int kDeltaT = 266;
}  // namespace star_chart_dialog

inline constexpr std::uint32_t kStarChartHelpContext = 1018;

struct StarChartTransfer {
  astro::CalendarDate date{1, 1, 2000};  // of the zone time
  double packedZoneTime = 0;             // h.mmss
  double packedLatitude = 0;             // d.mmss, north positive
  double packedLongitude = 0;            // d.mmss, east positive
  double deltaTSeconds = 0;
};

class StarChartDialog : public app::HelpDialog {
  Q_OBJECT

 public:
  StarChartDialog(QWidget* parent, StarChartTransfer& transfer);
};

}  // namespace views
