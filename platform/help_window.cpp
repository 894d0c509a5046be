#include "platform/help_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace platform {

namespace {

// Wide enough for the pictures of the main window on the pages (760 pixels).
constexpr int kHelpWidth = 820;
constexpr int kHelpHeight = 640;
const QString kIndexPage = QStringLiteral(":/help/index.html");

QPointer<HelpWindow> helpWindow;

}  // namespace

QString HelpPagePath(std::uint32_t context) {
  if (context == 0) return kIndexPage;
  const QString path = QStringLiteral(":/help/%1.html").arg(context);
  return QFileInfo(path).isFile() ? path : QString();
}

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent) {
  setWindowTitle(QStringLiteral("Selnara Hilfe"));
  setAttribute(Qt::WA_DeleteOnClose);
  setOpenLinks(true);
  setOpenExternalLinks(false);
  resize(kHelpWidth, kHelpHeight);
}

std::uint32_t HelpWindow::ShowContext(std::uint32_t context) {
  QString path = HelpPagePath(context);
  if (path.isEmpty()) {
    path = kIndexPage;
    context = 0;
  }
  context_ = context;
  setSource(QUrl(QStringLiteral("qrc") + path));
  return context_;
}

void ShowHelp(std::uint32_t context) {
  // Help asked for from a modal dialog must stay usable while the dialog
  // runs, so the window then belongs to that dialog (and closes with it).
  QWidget* modal = QApplication::activeModalWidget();
  if (!helpWindow.isNull() && helpWindow->parentWidget() != modal) {
    helpWindow->close();
    helpWindow = nullptr;
  }
  if (helpWindow.isNull()) {
    helpWindow = new HelpWindow(modal);
    helpWindow->setWindowFlag(Qt::Window);
  }
  helpWindow->ShowContext(context);
  helpWindow->show();
  helpWindow->raise();
  helpWindow->activateWindow();
}

void ShowHelpIndex() {
  ShowHelp(0);
}

HelpWindow* ActiveHelpWindow() {
  return helpWindow.data();
}

void CloseHelp() {
  if (!helpWindow.isNull()) helpWindow->close();
}

}  // namespace platform
