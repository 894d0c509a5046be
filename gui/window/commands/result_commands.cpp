// The result files of the "Datei" menu: commands 115 and 116 (the solar and
// lunar eclipse lists) and 117 (the central-line table). Every file is
// written whole or not at all; a failure leaves the old file and says so.
#include <string>
#include <vector>

#include "core/astro/text_file.h"
#include "core/program/result_files.h"
#include "gui/window/commands/result_files_window.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/eclipse_window.h"
#include "platform/message_box.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/file_dialog.h"

namespace app {

namespace {

constexpr int kStrAllFiles = 1010;
constexpr int kStrTextFiles = 1011;
constexpr int kStrSaveSolar = 1116;
constexpr int kStrSaveLunar = 1118;
constexpr int kStrSaveCentralLine = 1119;

// The save dialog of the lists and the table; true with the chosen name.
bool AskFileName(ResultsHost& w, int title, const QString& extension, std::string& name) {
  FileDialog dialog(w.DialogOwner());
  dialog.title = LoadText(title);
  dialog.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  dialog.defaultExtension = extension;
  dialog.AddFilter(LoadText(kStrTextFiles), QStringLiteral("*.TXT"));
  dialog.AddFilter(LoadText(kStrAllFiles), QStringLiteral("*.*"));
  name = "*.txt";
  return dialog.Execute(name);
}

void SaveEclipseList(ResultsHost& w, bool solar) {
  std::string name;
  if (!AskFileName(w, solar ? kStrSaveSolar : kStrSaveLunar, QStringLiteral("txt"), name)) return;
  SaveResultLines(w, name, EclipseListLines(solar ? w.SolarEclipses() : w.LunarEclipses(), solar));
}

void SaveCentralLine(ResultsHost& w) {
  if (w.CentralLine().points.empty()) return;
  std::string name;
  // Upper case, so that a name typed without extension gets ".TXT".
  if (!AskFileName(w, kStrSaveCentralLine, QStringLiteral("TXT"), name)) return;
  SaveResultLines(w, name, CentralLineTableLines(w.CentralLine()));
}

}  // namespace

void CmSaveSolarEclipses(EclipseWindow& w) {
  SaveEclipseList(w, true);
}

void CmSaveLunarEclipses(EclipseWindow& w) {
  SaveEclipseList(w, false);
}

void CmSaveCentralLine(EclipseWindow& w) {
  SaveCentralLine(w);
}

bool SaveResultLines(ResultsHost& w, const std::string& path,
                     const std::vector<std::string>& lines) {
  if (astro::WriteTextLines(path, lines)) return true;
  platform::MessageBox(
      w.DialogOwner(),
      QStringLiteral("Die Datei konnte nicht gespeichert werden:\n") + QString::fromStdString(path),
      QString(), platform::MB_OK | platform::MB_ICONSTOP);
  return false;
}

}  // namespace app
