// The search dialog "Suche Finsternisse" (resource Dialog_3): the start year
// and the number of years of an eclipse search.
#pragma once

#include <cstdint>

#include "core/eclipse/search.h"
#include "platform/widgets/dialog.h"

class QWidget;

namespace eclipse {

// Control ids and ranges of the dialog.
inline constexpr int kIdSearchStartYear = 221;
inline constexpr int kIdSearchYears = 222;
inline constexpr std::int32_t kSearchStartYearMin = -4000;
inline constexpr std::int32_t kSearchStartYearMax = 9999;
inline constexpr std::int32_t kSearchYearsMin = 5;
inline constexpr std::int32_t kSearchYearsMax = 2000;
inline constexpr std::uint32_t kSearchHelpContext = 1007;

// The dialog's transfer record.
struct SearchRequest {
  std::int32_t startYear = 2000;
  std::int32_t years = kDefaultSearchYears;
};

class SearchDialog : public app::HelpDialog {
  Q_OBJECT

 public:
  SearchDialog(QWidget* parent, SearchRequest& request);
};

// The dialog and the search: proposes startYear and searchYears (the setting
// SUCH_JAHRE); on "Ok" stores the number of years in searchYears and fills
// the list with SearchEclipses (wait cursor meanwhile). Returns whether it
// searched; on "Abbruch" nothing changes.
bool RunSearchDialogOn(QWidget* parent, bool lunar, int startYear, std::int16_t& searchYears,
                       EclipseList& list);

}  // namespace eclipse
