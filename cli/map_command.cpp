// map: the picture of the main map for one eclipse, drawn by the program's
// own map routine on Qt's offscreen platform (no display needed).

#include <QApplication>
#include <QImage>

#include <memory>

#include "platform/widgets/picture_file.h"
#include "core/program/zone_export.h"
#include "core/astro/text_forms.h"
#include "cli/commands.h"
#include "core/eclipse/lunar_eclipse.h"
#include "core/map/eclipse_map.h"
#include "core/map/step_table.h"
#include "core/program/map_settings.h"
#include "platform/canvas.h"
#include "platform/map/map_layer_resources.h"
#include "platform/map/platform_map_canvas.h"

namespace cli {

namespace {

// Both limits are themselves allowed and apply to each side separately. At four bytes per pixel
// the largest picture, 8192 x 8192, takes 256 MiB.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

// The font database and the image writers want an application object; the
// offscreen platform needs no display. A widget application, so that the
// scroll-bar metrics the map leaves room for are the window's.
void EnsureApplication() {
  // Qt allows one application object per process, so an existing one is kept as it is.
  if (QCoreApplication::instance() != nullptr) return;
  // A platform the user has chosen in the environment wins. The variable must be set before the
  // QApplication is constructed, because Qt reads it there.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps a reference to argc and the argv pointers for its whole life, so these are
  // static like the application itself and are declared before it.
  static int argc = 1;
  static char name[] = "selnara-cli";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

// "LAT,LON" in decimal degrees.
std::pair<double, double> ReadCenter(const std::string& text) {
  // Splits at the first comma. A further comma stays in the longitude text, where ReadNumber
  // refuses it.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) {
    throw UsageError("--center: '" + text + "' is not LAT,LON");
  }
  // "51.5,-0.1" gives the pair 51.5, -0.1. The braces evaluate from left to right, so with two bad
  // halves the message is about the latitude.
  return {ReadNumber("center", text.substr(0, comma), -90, 90),
          ReadNumber("center", text.substr(comma + 1), -180, 180)};
}

// "WxH" in pixels.
std::pair<int, int> ReadSize(const std::string& text) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) throw UsageError("--size: '" + text + "' is not WIDTHxHEIGHT");
  // Read as a decimal number first, so the range check and its message come from ReadNumber; a
  // fraction such as 800.5 passes here and is refused by the test below.
  const double w = ReadNumber("size", text.substr(0, x), kMinSide, kMaxSide);
  const double h = ReadNumber("size", text.substr(x + 1), kMinSide, kMaxSide);
  if (w != std::trunc(w) || h != std::trunc(h)) {
    throw UsageError("--size: '" + text + "' is not a whole number of pixels");
  }
  // The values are whole and at most kMaxSide at this point, so the casts lose nothing.
  return {static_cast<int>(w), static_cast<int>(h)};
}

// The window shows a new eclipse centred on its greatest eclipse (the
// sub-lunar point) at zoom 0, through its scroll bars: to a tenth of a degree.
void CenterAsTheWindowDoes(worldmap::MapView& view, double lat, double lon) {
  // Scroll positions count tenths of a degree, and the longitude bar runs the other way, hence the
  // minus sign. For latitude 23.46 and longitude -96.797 the positions are 235 and 968.
  worldmap::ApplyScrollPosition(view, worldmap::kScrollLon, -static_cast<int>(std::lround(10 * lon)));
  worldmap::ApplyScrollPosition(view, worldmap::kScrollLat, static_cast<int>(std::lround(10 * lat)));
  worldmap::ApplyScrollPosition(view, worldmap::kScrollZoom, 0);
}

// Reads and checks the options first, so bad input ends the command before the settings are loaded
// or anything is computed. Then it sets up the view from settings and options, computes the lunar
// or solar eclipse, draws into an image in memory and writes the file.
void Run(const ParsedOptions& options, Environment& env, std::string& out) {
  const astro::CalendarDate date = ReadEclipseDateOption(options);
  const TimeOfDay time = ReadTime("time", Required(options, "time"));
  const std::optional<double> deltaT = ReadDeltaTOption(options);
  const bool lunar = options.Has("lunar");
  const std::string outPath = Required(options, "out");
  const app::PictureFormat format = app::PictureFormatOf(outPath);
  {
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of a UTF-8 path can be where char is signed.
    for (const char ch : outPath) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The length must exceed 4, so that a bare ".bmp" without a name before it is refused. The
    // comparison uses the lowered copy; the file keeps the spelling the user gave.
    const bool bmp = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".bmp") == 0;
    const bool png = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".png") == 0;
    if (!bmp && !png) throw UsageError("--out: '" + outPath + "' must end in .png or .bmp");
  }
  // Stays empty without --projection, and the projection of the settings is then used further
  // down.
  std::optional<int> projection;
  if (const auto p = options.Value("projection")) {
    const std::string choice = ReadChoice("projection", *p, {"erdkarte", "globus", "lambert"});
    // ReadChoice lets only the three listed words through, so the last branch can only be
    // "lambert".
    projection = choice == "erdkarte" ? worldmap::kWorldMap
                 : choice == "globus" ? worldmap::kGlobe
                                      : worldmap::kLambert;
  }
  // Plain values with flags: g++ 12 takes optionals of doubles here for
  // maybe-uninitialized.
  const bool hasZoom = options.Value("zoom").has_value();
  // The 0.0 is a mere filler: zoom is copied to the view only when hasZoom is set. The same holds
  // for the center pair and hasCenter.
  const double zoom = hasZoom ? ReadNumber("zoom", *options.Value("zoom"), 0, 4) : 0.0;
  const bool hasCenter = options.Value("center").has_value();
  const std::pair<double, double> center =
      hasCenter ? ReadCenter(*options.Value("center")) : std::pair<double, double>{0, 0};
  const auto [width, height] =
      options.Value("size") ? ReadSize(*options.Value("size")) : std::pair<int, int>{1024, 768};
  const std::optional<double> outlines =
      options.Value("outlines")
          ? std::optional<double>(ReadNumber("outlines", *options.Value("outlines"), 1, 60))
          : std::nullopt;
  // ReadNumber has already held the value to 1 ... 60, but it accepts fractions. A value such as
  // 2.5 is refused here instead of being cut to 2 when it becomes the interval.
  if (outlines && *outlines != std::trunc(*outlines)) {
    throw UsageError("--outlines: '" + *options.Value("outlines") + "' is not a whole number of minutes");
  }

  // The application first: the default AspectXY is the screen's ratio, as
  // in the program.
  EnsureApplication();
  // The screen metrics need the application object made just above. They are handed to env before
  // Load, since the default AspectXY depends on the screen's size.
  const worldmap::ScreenMetrics screen = worldmap::CurrentScreenMetrics();
  env.SetScreenSize(screen.screenWidth, screen.screenHeight);
  env.Load();
  const app::Settings& settings = env.Settings();
  // The view as the main window starts with it, then the options.
  worldmap::EclipseMapScene scene;
  worldmap::MapView& view = scene.view;
  // The flag can only switch the graticule on; without it the setting decides, so a graticule
  // switched on in the settings stays on.
  view.showGrid = options.Has("grid") ? 1 : settings.SHOW_GRDN;
  // One option drives three fields: --outlines 10 sets the interval to 10 and also turns on the
  // umbra and penumbra outlines below, whatever the settings say. Without it all three come from
  // the settings.
  view.interval = outlines ? static_cast<std::int32_t>(*outlines) : settings.IntervallPUmbra;
  view.projection = projection ? *projection : settings.Projektion;
  view.showUmbra = outlines ? 1 : settings.SHOW_UMBRA;
  view.showPenumbra = outlines ? 1 : settings.SHOW_PUMBR;
  view.showCentralLine = settings.SHOW_CENTER;
  scene.routines = env.Routines();
  scene.model = env.Model();

  // Declared outside the branches because scene.path points into it, so it must live until the map
  // is drawn. In the lunar case it stays unused and scene.path is not set.
  PathRun run;
  if (lunar) {
    // As the lunar eclipse dialog leaves it on OK: the instant of greatest
    // eclipse in UT, the map centred on the sub-lunar point.
    const double deltaTSeconds =
        deltaT ? *deltaT : ProposedDeltaTSeconds(env.DeltaTRule(), date, time.hours);
    eclipse::LocalState state = env.MakeLocalState();
    // The contacts take the packed h.mmss form of the time, while the Delta-T proposal above takes
    // decimal hours: for 21.30 these are 21.30 and 21.5. Swapping them would compile and give a
    // wrong instant.
    const eclipse::LunarDialogContent c = eclipse::ComputeLunarContacts(state, date, time.packed);
    const std::optional<eclipse::ContactInstant> greatest =
        eclipse::ContactButtonInstant(c.contacts, c.pressed, deltaTSeconds);
    // An empty result must be caught before the view is computed from it; the command then ends
    // with exit status 3 and no picture is written.
    if (!greatest) throw CommandFailure(kExitNoEclipse, "no lunar eclipse near that instant");
    // Works on the same state and the same Delta-T as the contacts, so that the sub-lunar point
    // belongs to the instant found there.
    const eclipse::LunarView v =
        eclipse::ComputeLunarView(state, greatest->date, greatest->hours, deltaTSeconds);
    scene.viewMode = worldmap::kViewLunar;
    CenterAsTheWindowDoes(view, v.subLunarLat, v.subLunarLon);
  } else {
    // The last argument asks for the partial phases, which path can leave out with --no-partial. A
    // Delta-T from the command line takes precedence over the proposed one.
    run = ComputeZone(env, date, time.hours,
                      deltaT ? *deltaT : ProposedDeltaTSeconds(env.DeltaTRule(), date, time.hours),
                      env.SettingsStep(), true);
    scene.viewMode = worldmap::kViewSolar;
    scene.path = &run.list;
    CenterAsTheWindowDoes(view, run.list.greatestLat, run.list.greatestLon);
  }
  // Must follow the centring in both branches, which would overwrite it. The values go in directly
  // and so are not rounded to tenths of a degree.
  if (hasCenter) {
    view.centerLat = center.first;
    view.centerLon = center.second;
  }
  // Also after the centring, which resets the zoom to 0.
  if (hasZoom) view.zoom = zoom;
  // The Delta-T band as the window draws it when the settings ask for it.
  view.showDeltaTSigma = options.Has("delta-t-sigma") ? 1 : settings.SHOW_DTSIGMA;
  // Like run, declared at this level because the scene keeps pointers to its two lines until the
  // drawing is done.
  app::DeltaTBand band;
  // Only the solar branch sets scene.path, so a lunar map gets no band even when the option or the
  // settings ask for it.
  if (view.showDeltaTSigma == 1 && scene.path != nullptr) {
    eclipse::SolarPathSetup setup;
    // The same routines and model as for the main path, so the two lines differ from it by Delta-T
    // alone.
    setup.routines = scene.routines;
    setup.model = scene.model;
    band = app::ComputeDeltaTBand(setup, run.list);
    scene.sigmaPlus = &band.plus;
    scene.sigmaMinus = &band.minus;
  }

  // Built on the first call and kept for the rest of the process. The layers are loaded with this
  // table, so it has to come first.
  static const worldmap::StepTable fine = worldmap::BuildStepTable(worldmap::kFineStepDeg);
  static const std::vector<worldmap::MapLayer> layers = worldmap::LoadFineLayers(fine);
  // Drawing passes from canvas through dc into image, so the three are declared in this order and
  // are destroyed in the reverse one.
  QImage image(width, height, QImage::Format_RGB32);
  platform::Canvas dc(&image);
  worldmap::PlatformMapCanvas canvas(dc);
  // Created from view.projection, and therefore only after settings and options have settled it.
  worldmap::MapProjection proj =
      worldmap::CreateMapProjection(screen, view.projection);
  proj.realisticPenumbra = false;
  worldmap::MapDrawControl control;
  // Messages of the drawing go to standard error, which leaves standard output to the one result
  // line.
  control.message = [](const std::string& text) { std::fprintf(stderr, "selnara-cli map: %s\n", text.c_str()); };
  worldmap::DrawEclipseMap(canvas, proj, {0, 0, width, height}, scene, app::MapStyleFromSettings(settings),
                           layers, control);
  if (!app::WritePictureFile(image, outPath, format)) {
    throw CommandFailure(kExitOutput, "--out: '" + outPath + "' could not be written");
  }
  // Reached only when the file has been written, so a printed line means that the picture exists.
  out += "picture\t" + std::to_string(width) + "x" + std::to_string(height) + "\t" + outPath + "\n";
}

}  // namespace

// The option names here must match the strings that Run looks up: ParseOptions refuses a name that
// is not in this list. An empty second field makes an option a flag. The size limits and defaults
// in the texts are literals and have to follow kMinSide, kMaxSide and the defaults in Run.
Command MapCommand() {
  return {"map",
          "--date DD.MM.YYYY --time HH.MM [--lunar] [--delta-t SEC] "
          "[--projection erdkarte|globus|lambert] [--zoom Z] [--center LAT,LON] [--size WxH] "
          "[--grid] [--outlines MIN] [--delta-t-sigma] --out FILE.png|FILE.bmp",
          "Draws the picture the main window shows for the eclipse whose greatest\n"
          "eclipse lies near the given instant in Ephemeris Time (the date and ET time\n"
          "of the search list), with the program's own drawing, and writes it as PNG\n"
          "or as BMP (the program's own writer, 32 bits). A solar eclipse is drawn with\n"
          "its zone (step STEP_CALC, partial phases on); with --lunar the map is\n"
          "centred on the sub-lunar point at greatest eclipse and, except on the globe,\n"
          "the night side is shaded. The view is the one the program shows a new\n"
          "eclipse in (the projection, graticule, outlines, central line and Delta-T\n"
          "band of selnara.ini, the whole globe centred on the greatest eclipse or the\n"
          "sub-lunar point), then the options change it: --zoom 0 ... 4,\n"
          "--center the centre (the world map has neither), --grid the graticule,\n"
          "--outlines the umbra and penumbra outlines every MIN minutes (1 ... 60).\n"
          "The size defaults to 1024x768 pixels (16 ... 8192 each way). Prints\n"
          "  picture<TAB>WxH<TAB>FILE\n"
          "Exit status 3 when no eclipse is found, 4 when the file cannot be written.",
          {kEclipseDateOption,
           kEclipseTimeOption,
           {"lunar", "", "a lunar eclipse: the night side around the sub-lunar point"},
           kDeltaTOption,
           {"projection", "NAME", "erdkarte, globus or lambert (default: Projektion of selnara.ini)"},
           {"zoom", "Z", "zoom of the globe and the Lambert map, 0 ... 4 (default 0)"},
           {"center", "LAT,LON", "centre of the globe and the Lambert map, degrees (default: greatest eclipse)"},
           {"size", "WxH", "picture size in pixels (default 1024x768)"},
           {"grid", "", "draw the graticule"},
           {"outlines", "MIN", "umbra and penumbra outlines every MIN minutes"},
           {"delta-t-sigma", "", "the central line for Delta-T + and - its standard error, dashed"},
           {"out", "FILE", "the picture: FILE.png or FILE.bmp"},
           kHelpOption},
          Run};
}

}  // namespace cli
