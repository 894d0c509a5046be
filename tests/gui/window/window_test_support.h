// Helpers of the main-window tests: a program directory of its own with the
// lunar library and an optional selnara.ini, and a way to act on a modal
// dialog once it is shown.
#pragma once

#include <QApplication>
#include <QTest>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "gui/window/eclipse_window.h"

namespace window_test {

// A fresh program directory holding the lunar library under its own name.
class ProgramFolder {
 public:
  ProgramFolder() {
    const QString lib = QStringLiteral(SELNARA_LUNOR_LIBRARY);
    QFile::copy(lib, Path(QFileInfo(lib).fileName()));
  }
  QString Directory() const { return dir_.path() + QLatin1Char('/'); }
  QString Path(const QString& name) const { return Directory() + name; }
  // Copies the lunar library under another name.
  bool CopyLibraryAs(const QString& name) const {
    return QFile::copy(QStringLiteral(SELNARA_LUNOR_LIBRARY), Path(name));
  }
  // Writes selnara.ini with CR LF line ends.
  void WriteSettings(const QStringList& lines) const {
    QFile f(Path(QStringLiteral("selnara.ini")));
    if (!f.open(QIODevice::WriteOnly)) return;
    for (const QString& line : lines) f.write(line.toLatin1() + "\r\n");
  }
  QByteArray ReadSettings() const {
    QFile f(Path(QStringLiteral("selnara.ini")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool HasSettings() const { return QFileInfo::exists(Path(QStringLiteral("selnara.ini"))); }

  std::unique_ptr<app::EclipseWindow> Start() const {
    return std::make_unique<app::EclipseWindow>(app::WindowStartup{Directory()});
  }

 private:
  QTemporaryDir dir_;
};

// The visible top-level widget (dialog or window) with that object name.
inline QWidget* FindShown(const QString& objectName) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->objectName() == objectName) return w;
  }
  return nullptr;
}

// Calls action once a top-level widget of that name is shown (polled while
// the event loop runs, modal loops and the path computation's pumping
// included). The returned timer stops with it.
inline QTimer* WhenShown(const QString& objectName, std::function<void(QWidget*)> action) {
  auto* timer = new QTimer();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, objectName, action] {
    if (QWidget* w = FindShown(objectName)) {
      timer->stop();
      timer->deleteLater();
      action(w);
    }
  });
  timer->start();
  return timer;
}

// Waits until a picture after the given count has been composed and the
// window is idle again.
inline bool WaitForIdlePicture(app::EclipseWindow& w, int before) {
  return QTest::qWaitFor([&] { return w.MapPictureCount() > before && !w.Composing() && !w.IsBusy(); },
                         20000);
}

// Starts the folder's window shown at 900 x 640 with its first picture
// composed; none when the start gave up.
inline std::unique_ptr<app::EclipseWindow> StartShown(const ProgramFolder& folder) {
  auto w = folder.Start();
  if (!w->Started()) return nullptr;
  w->resize(900, 640);
  w->show();
  if (!QTest::qWaitForWindowExposed(w.get()) || !WaitForIdlePicture(*w, 0)) return nullptr;
  return w;
}

// The window's state changed as a command would change it: on a copy handed
// back through the window's operation.
inline void ChangeSettings(app::EclipseWindow& w,
                           const std::function<void(app::Settings&)>& change) {
  app::Settings s = w.AppSettings();
  change(s);
  w.SetSettings(s);
}
inline void ChangeView(app::EclipseWindow& w,
                       const std::function<void(worldmap::MapView&)>& change) {
  worldmap::MapView v = w.MapView();
  change(v);
  w.SetMapView(v);
}
inline void ChangeSolarEclipses(app::EclipseWindow& w,
                                const std::function<void(eclipse::EclipseList&)>& change) {
  eclipse::EclipseList list = w.SolarEclipses();
  change(list);
  w.SetSolarEclipses(list);
}
inline void ChangeCentralLine(app::EclipseWindow& w,
                              const std::function<void(eclipse::CentralLineList&)>& change) {
  eclipse::CentralLineList list = w.CentralLine();
  change(list);
  w.SetCentralLine(list, list.greatestLat, list.greatestLon);
}

// SearchEclipses into the window's solar or lunar list.
inline bool SearchEclipsesInto(app::EclipseWindow& w, int fromYear, int toYear, bool lunar) {
  eclipse::EclipseList list = lunar ? w.LunarEclipses() : w.SolarEclipses();
  const bool found = eclipse::SearchEclipses(fromYear, toYear, lunar, list);
  if (lunar) {
    w.SetLunarEclipses(list);
  } else {
    w.SetSolarEclipses(list);
  }
  return found;
}

}  // namespace window_test
