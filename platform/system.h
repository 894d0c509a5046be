// What the program's windows ask of the windowing system besides drawing:
// event dispatch inside long loops, the state of the Escape key, the wait
// cursor, system metrics, the program's directory, embedded resources and
// the clipboard.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// Installs the application-wide event filter that keeps EscapeHeld() up to
// date. Called once after the QApplication exists; further calls do nothing.
void InstallPlatformHooks();

// Processes every pending event (paint, input, timers) and returns; called
// from the step callback of long computations.
void PumpMessages();

// True while the Escape key is held down in one of the program's windows.
bool EscapeHeld();

// Hourglass cursor for the lifetime of the object (nested objects stack).
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Screen size in pixels, the width of a vertical and the height of a
// horizontal scroll bar (pixels), and the screen's vertical resolution
// (dots per inch). Read from the primary screen and the style unless a test
// has overridden them, so that pixel results can be made deterministic.
struct SystemMetrics {
  int screenWidth = 0;
  int screenHeight = 0;
  int vScrollWidth = 0;   // SM_CXVSCROLL
  int hScrollHeight = 0;  // SM_CYHSCROLL
  int logPixelsY = 96;    // LOGPIXELSY of the screen

  static SystemMetrics Current();
  static void Override(const SystemMetrics& values);
  static void ClearOverride();
};

enum SystemMetric { SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3 };
int GetSystemMetrics(int metric);

// Directory of the running executable, with a trailing "/".
QString ProgramDirectory();

// The path (":/...") of the embedded resource whose file name, with or
// without its extension, equals `name` without regard to case; empty when
// there is none. "CPREV" finds ":/bitmaps/cprev.xpm".
QString FindResource(const QString& name);
// Its bytes (empty when not found) and, for pictures, the image (null when
// not found or not a picture).
QByteArray LoadResource(const QString& name);
QImage LoadBitmap(const QString& name);

// Puts a picture on the clipboard as an image (pixels, no file);
// false when the application has no clipboard or the image is null.
bool CopyImageToClipboard(const QImage& image);

}  // namespace platform
