// Printing the main map (command 119 without its dialog): the globe of the
// plain map drawn anew on an A4 page at 300 dpi and written into a PDF file.
#ifdef SELNARA_HAS_MAIN_WINDOW

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/widgets/picture_commands.h"
#include "gui/window/eclipse_window.h"
#include "gui/window/commands/map_output.h"
#include "core/astro/text_utils.h"
#include "bench/gui_support.h"
#include "lunar_lib/lunar_binding.h"
#include "platform/system.h"

namespace {

void BM_PrintMapToPdf(benchmark::State& state) {
  bench::EnsureGuiApplication();
  platform::InstallPlatformHooks();
  QTemporaryDir folder;
  const QString library = QString::fromStdString(
      lunar::ResolveLibraryFileName(astro::ProgramDirectory() + "lunor.dll"));
  QFile::copy(library, folder.filePath(QFileInfo(library).fileName()));
  app::EclipseWindow window(app::WindowStartup{folder.path() + QLatin1Char('/')});
  if (!window.Started()) {
    state.SkipWithError("the window gave up at start-up");
    return;
  }
  window.resize(1024, 768);
  window.show();
  while (!window.MapPictureCurrent()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  app::WindowPrinter printer;
  printer.Printer().setOutputFormat(QPrinter::PdfFormat);
  printer.Printer().setOutputFileName(folder.filePath(QStringLiteral("karte.pdf")));
  for (auto _ : state) {
    if (!printer.PrintPage([&window](platform::Canvas& page) { app::PrintMap(window, page); })) {
      state.SkipWithError("the page was not printed");
      break;
    }
  }
  window.close();
}
BENCHMARK(BM_PrintMapToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

#endif
