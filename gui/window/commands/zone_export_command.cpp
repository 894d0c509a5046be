// "Finsternisgebiet exportieren...": the zone of the current solar eclipse
// as GeoJSON or KML for web maps, GIS programs and virtual globes, with the
// Delta-T band when the map shows it.
#include <QFileInfo>

#include "core/astro/text_file.h"
#include "core/program/version.h"
#include "core/program/zone_export.h"
#include "gui/window/commands/window_commands.h"
#include "gui/window/eclipse_window.h"
#include "platform/message_box.h"
#include "platform/widgets/file_dialog.h"

namespace app {

namespace {

void ExportZone(ResultsHost& w) {
  const eclipse::CentralLineList& list = w.CentralLine();
  // A path without an umbral point has no zone to write; the command then ends without opening the
  // dialog.
  if (!eclipse::HasUmbralPoint(list)) return;
  FileDialog dialog(w.DialogOwner());
  dialog.title = QStringLiteral("Finsternisgebiet exportieren");
  dialog.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  dialog.defaultExtension = QStringLiteral("geojson");
  dialog.AddFilter(QStringLiteral("GeoJSON Dateien"), QStringLiteral("*.geojson"));
  dialog.AddFilter(QStringLiteral("KML Dateien"), QStringLiteral("*.kml"));
  // The pattern goes in as the proposed name, and the same string is read below as the chosen
  // path.
  std::string file = "*.geojson";
  if (!dialog.Execute(file)) return;

  // Busy begins after the file dialog has closed and lasts to the end of the function, covering
  // the band computation and the writing.
  BusyScope busy(w);
  std::vector<ZoneFeature> features = ZoneFeatures(list);
  ZoneExportInfo info;
  // The band needs a computation of its own, so it is made only while the map option is 1.
  if (w.MapView().showDeltaTSigma == 1) {
    AddDeltaTBand(ComputeDeltaTBand(w.PathSetup(), list), features, info);
  }
  info.eclipseKind = ZoneEclipseKind(list);
  info.date = astro::DateFromCenturies(list.greatestT).date;
  // The window keeps Delta-T in hours, the export takes seconds: 0.02 h becomes 72 s.
  info.deltaTSeconds = w.DeltaTHours() * 3600.0;
  info.programVersion = std::string(kProgramName) + " " + kProgramVersion;
  // The suffix of the returned name decides the format, not the filter picked in the dialog:
  // "zone.KML" gives KML, any other suffix GeoJSON.
  const bool kml = QFileInfo(QString::fromStdString(file)).suffix().compare(
                       QStringLiteral("kml"), Qt::CaseInsensitive) == 0;
  const std::string text = kml ? ZoneKml(features, info, w.AppSettings()) : ZoneGeoJson(features, info);
  if (!astro::WriteFileAtomically(file, text)) {
    platform::MessageBox(w.DialogOwner(),
                         QStringLiteral("Die Datei\n%1\nkonnte nicht geschrieben werden.")
                             .arg(QString::fromStdString(file)),
                         QString(), platform::MB_OK | platform::MB_ICONSTOP);
  }
}

}  // namespace

void CmExportZone(EclipseWindow& w) {
  ExportZone(w);
}

}  // namespace app
