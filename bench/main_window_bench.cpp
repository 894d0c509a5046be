// Start-up of the main window: from its construction (settings, lunar
// library, map data) until the first map is painted in the client area,
// offscreen, without selnara.ini.
#ifdef SELNARA_HAS_MAIN_WINDOW

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "gui/window/eclipse_window.h"
#include "core/astro/text_utils.h"
#include "bench/gui_support.h"
#include "lunar_lib/lunar_binding.h"
#include "platform/system.h"

namespace {

void BM_StartUpToFirstMap(benchmark::State& state) {
  bench::EnsureGuiApplication();
  platform::InstallPlatformHooks();
  const QString library = QString::fromStdString(
      lunar::ResolveLibraryFileName(astro::ProgramDirectory() + "lunor.dll"));
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir folder;
    QFile::copy(library, folder.filePath(QFileInfo(library).fileName()));
    state.ResumeTiming();
    {
      app::EclipseWindow window(app::WindowStartup{folder.path() + QLatin1Char('/')});
      if (!window.Started()) {
        state.SkipWithError("the window gave up at start-up");
        break;
      }
      window.show();
      while (window.MapPictureCount() == 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      state.PauseTiming();
      window.close();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstMap)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

#endif
