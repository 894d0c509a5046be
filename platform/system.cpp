#include "platform/system.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>

#include <filesystem>
#include <optional>

namespace platform {

namespace {

bool escapeDown = false;
std::optional<SystemMetrics> overrideMetrics;

class EscapeWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) escapeDown = true;
        break;
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) escapeDown = false;
        break;
      }
      case QEvent::ApplicationDeactivate:
        escapeDown = false;
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

EscapeWatcher* watcher = nullptr;

}  // namespace

void InstallPlatformHooks() {
  if (watcher != nullptr || QCoreApplication::instance() == nullptr) return;
  watcher = new EscapeWatcher(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(watcher);
  QObject::connect(watcher, &QObject::destroyed, [] { watcher = nullptr; });
}

void PumpMessages() {
  InstallPlatformHooks();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool EscapeHeld() {
  InstallPlatformHooks();
  return escapeDown;
}

WaitCursor::WaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  QApplication::restoreOverrideCursor();
}

SystemMetrics SystemMetrics::Current() {
  if (overrideMetrics) return *overrideMetrics;
  SystemMetrics m;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    m.screenWidth = screen->geometry().width();
    m.screenHeight = screen->geometry().height();
    m.logPixelsY = static_cast<int>(screen->logicalDotsPerInchY() + 0.5);
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m.vScrollWidth = extent;
    m.hScrollHeight = extent;
  }
  return m;
}

void SystemMetrics::Override(const SystemMetrics& values) {
  overrideMetrics = values;
}

void SystemMetrics::ClearOverride() {
  overrideMetrics.reset();
}

int GetSystemMetrics(int metric) {
  const SystemMetrics m = SystemMetrics::Current();
  switch (metric) {
    case SM_CXSCREEN:
      return m.screenWidth;
    case SM_CYSCREEN:
      return m.screenHeight;
    case SM_CXVSCROLL:
      return m.vScrollWidth;
    case SM_CYHSCROLL:
      return m.hScrollHeight;
    default:
      return 0;
  }
}

QString ProgramDirectory() {
  QString dir;
  if (QCoreApplication::instance() != nullptr) {
    dir = QCoreApplication::applicationDirPath();
  } else {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) dir = QString::fromStdString(exe.parent_path().string());
  }
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

QString FindResource(const QString& name) {
  if (name.isEmpty()) return QString();
  // Exact paths first, then a walk over the whole resource tree.
  const QString direct = name.startsWith(QLatin1Char(':')) ? name : QStringLiteral(":/") + name;
  if (QFileInfo(direct).isFile()) return direct;
  QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    if (info.fileName().compare(name, Qt::CaseInsensitive) == 0 ||
        info.completeBaseName().compare(name, Qt::CaseInsensitive) == 0) {
      return path;
    }
  }
  return QString();
}

QByteArray LoadResource(const QString& name) {
  const QString path = FindResource(name);
  if (path.isEmpty()) return QByteArray();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

QImage LoadBitmap(const QString& name) {
  const QString path = FindResource(name);
  if (path.isEmpty()) return QImage();
  return QImage(path);
}

bool CopyImageToClipboard(const QImage& image) {
  if (image.isNull() || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return false;
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  clipboard->setImage(image);
  return true;
}

}  // namespace platform
