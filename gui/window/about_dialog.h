// The about box "Über Selnara" (resource Dialog_11): the program's picture,
// its version and the project's address.
#pragma once

#include <QImage>

#include "platform/widgets/dialog.h"

namespace app {

inline constexpr std::uint32_t kAboutHelpContext = 1017;
// The line with the project's address.
QString ProjectAddress();

class AboutDialog : public HelpDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent);
};

}  // namespace app
