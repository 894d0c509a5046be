// The eclipse data window "Finsternisdaten" (resource Dialog_20): a
// modeless window that shows the local circumstances of the last computation
// and keeps the shown point, its first contact and its phase level for the
// windows that read them back (city report, local view, star chart). Its
// close box hides it; it lives as long as the main window.
#pragma once

#include <QString>

#include <functional>

#include "core/eclipse/data_window_content.h"
#include "platform/widgets/dialog.h"

namespace app {

inline constexpr std::uint32_t kDataWindowHelpContext = 1012;

class DataWindow : public HelpDialog {
  Q_OBJECT

 public:
  explicit DataWindow(QWidget* parent);

  // Caption, texts, point, first contact and phase level of a result.
  void Show(const eclipse::DataWindowContent& content);
  // The text of one of the value controls (231 ... 252) or of 241.
  QString Text(int control) const;
  void SetText(int control, const QString& text);

  // The stored point of the last local computation (CenterLat/CenterLon the
  // place, TimeUT, Date, Duration, ShadowType).
  eclipse::CentralLinePoint& Point() { return point_; }
  const eclipse::CentralLinePoint& Point() const { return point_; }
  double FirstContact() const { return firstContact_; }
  void SetFirstContact(double hours) { firstContact_ = hours; }
  int PhaseLevel() const { return phaseLevel_; }

  // What "Ansicht" (control 238) opens: the local eclipse view. The button
  // is greyed while none is set.
  void SetViewHandler(std::function<void()> handler);

  void reject() override;

 protected:
  void Command(int id) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  eclipse::CentralLinePoint point_;
  double firstContact_ = 0;
  int phaseLevel_ = eclipse::kPhaseLevelNone;
  std::function<void()> viewHandler_;
};

}  // namespace app
