/*
 * Builds the program's about box on top of HelpDialog, which receives the caption and the help
 * context. The constructor does all the work: it creates the picture, the text lines and the
 * buttons, then stacks them in one column whose size the user can't change.
 */
#include "gui/window/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/window/splash_window.h"
#include "platform/system.h"

namespace app {

QString ProjectAddress() {
  return QStringLiteral("https://selnara.example.org");
}

AboutDialog::AboutDialog(QWidget* parent) : HelpDialog(parent, QStringLiteral("Über Selnara"), kAboutHelpContext) {
  setObjectName(QStringLiteral("Dialog_11"));
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("picture"));
  // The label keeps the splash size even if the bitmap fails to load, so the dialog has the same
  // shape with or without the picture.
  picture->setFixedSize(kSplashWidth, kSplashHeight);
  const QImage bitmap = platform::LoadBitmap(QStringLiteral("BITMAP_1"));
  if (!bitmap.isNull()) picture->setPixmap(QPixmap::fromImage(bitmap));

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(AddButton(kIdOk, QStringLiteral("OK")));
  buttons->addWidget(AddButton(kIdHelp, QStringLiteral("Hilfe")));
  // The stretch on both sides keeps the two buttons centred.
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture);
  layout->addWidget(AddLabel(0, QStringLiteral("Version 3.6")), 0, Qt::AlignHCenter);
  layout->addWidget(AddLabel(0, ProjectAddress()), 0, Qt::AlignHCenter);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace app
