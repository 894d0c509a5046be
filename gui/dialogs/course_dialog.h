// "Ansicht einer Finsternis" (DIALOG_8): the start of a local eclipse view
// (date and local zone time, place, step, Delta-T, refresh interval and the
// orientation of the picture). The data window's "Ansicht" opens it before a
// solar view; a running view opens it with its current values (command 132).
#pragma once

#include "core/eclipse/local_view_step.h"
#include "platform/widgets/dialog.h"

class QRadioButton;

namespace eclipse {

namespace course_dialog {
inline constexpr int kDate = 261;
inline constexpr int kLocalTime = 262;
inline constexpr int kLatitude = 263;
inline constexpr int kLongitude = 264;
inline constexpr int kStep = 265;
inline constexpr int kDeltaT = 266;
inline constexpr int kRefresh = 268;
inline constexpr int kHorizontal = 207;
inline constexpr int kEquatorial = 208;
}  // namespace course_dialog

inline constexpr std::uint32_t kSolarViewHelpContext = 1004;
inline constexpr std::uint32_t kLunarViewHelpContext = 1005;

// Limits of the fields.
inline constexpr double kViewStepMinMinutes = 0.01;
inline constexpr double kViewStepMaxMinutes = 10.0;
inline constexpr std::int32_t kViewRefreshMinMs = 10;
inline constexpr std::int32_t kViewRefreshMaxMs = 50000;

class CourseDialog : public app::HelpDialog {
  Q_OBJECT

 public:
  // The transfer record is read at set-up and written on OK only.
  CourseDialog(QWidget* parent, CourseTransfer& transfer, bool solar);

 protected:
  void SetupWindow() override;
  void Ok() override;

 private:
  CourseTransfer& transfer_;
  CourseTransfer edit_;
  QRadioButton* horizontal_ = nullptr;
  QRadioButton* equatorial_ = nullptr;
};

}  // namespace eclipse
