// Cities on the map: markers and names at their projected pixels, the label
// search, deletion and placement commands, and the distance line, on a
// globe at zoom 1 drawn through the platform canvas. The picture of 50
// European cities is written to $SELNARA_MAP_PNG_DIR when it is set.
#include "gui/map/city_drawing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/astro/math_util.h"
#include "core/map/layer_drawing.h"
#include "platform/map/map_layer_resources.h"
#include "platform/map/platform_map_canvas.h"

namespace {

using namespace worldmap;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kCitySize = 11;  // points, the setting's default
// The same screen metrics serve every projection in these tests, so results differ only through
// kind, view and picture size.
const ScreenMetrics kScreen{1024, 768, 16, 16};
const platform::Colour kWhite = platform::Rgb(255, 255, 255);
const platform::Colour kBlack = platform::Rgb(0, 0, 0);
const platform::Colour kLine = platform::Rgb(200, 100, 0);

// Sets the view on a projection for the 800 x 600 picture. The last argument of SetView is the
// screen's width over height, 1024 / 768 = 1.333, the same ratio as 800 / 600. The default centre,
// 50 north and 10 east, equals the one in CityView, so both describe the same picture as long as a
// caller gives them the same zoom and kind.
MapProjection Projection(int kind, double zoom, double lat = 50.0, double lon = 10.0) {
  MapProjection proj = CreateMapProjection(kScreen, kind);
  MapView view;
  view.zoom = zoom;
  view.centerLat = lat;
  view.centerLon = lon;
  SetView(proj, view, {0, 0, kWidth, kHeight}, 1024.0 / 768.0);
  return proj;
}

MapView CityView(double zoom, int kind = kGlobe) {
  MapView view;
  view.zoom = zoom;
  view.centerLat = 50.0;
  view.centerLon = 10.0;
  view.showCities = 1;
  view.projection = kind;
  return view;
}

// The name's placement is kept in bits 6 and 7 of the options, as code * 64. The default 2 is
// placement 0 (right and below), 66 = 2 + 1 * 64 is placement 1 (left and above), and 2 + 128 is
// placement 2 (left and below).
app::City MakeCity(const char* name, double lat, double lon, std::uint16_t options = 2) {
  return app::City{lat, lon, options, name};
}

QImage WhiteImage() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  // The fill is needed because a new QImage starts with undefined pixels, which would spoil both
  // the counts of black and the comparisons of whole images.
  image.fill(Qt::white);
  return image;
}

// The black pixels of the image inside the box (right/bottom exclusive).
int BlackPixels(const QImage& image, int left, int top, int right, int bottom) {
  int n = 0;
  // Clipping the box to the image lets callers count around a marker near the border without
  // reading outside the picture.
  for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y) {
    for (int x = std::max(0, left); x < std::min(image.width(), right); ++x) {
      // The mask drops the alpha byte, which is 0xFF in this format, so black reads as 0xFF000000
      // before it. Only pure black counts; grey pixels from smoothed text do not.
      if ((image.pixel(x, y) & 0xFFFFFF) == 0) ++n;
    }
  }
  return n;
}

TEST(CityFont, HeightFollowsTheSettingAndTheDeviceResolution) {
  // The height is worked out from the resolution itself, not scaled up from the rounded 96 dpi
  // value: 10 * 600 / 96 = 62.5 would not give 64.
  EXPECT_EQ(CityFontHeight(96, 11), 10);
  EXPECT_EQ(CityFontHeight(96, 8), 7);
  EXPECT_EQ(CityFontHeight(600, 11), 64);
}

TEST(CityDrawing, CitiesAtTheirProjectedPixelsAndOnlyWhereTheViewShowsThem) {
  app::CityCollection cities;
  cities.Insert(MakeCity("Wien", 48.2, 16.37));
  cities.Insert(MakeCity("Sydney", -33.87, 151.2));  // far side of the globe
  cities.Insert(MakeCity("Berlin", 52.52, 13.4, 66));
  const MapProjection globe = Projection(kGlobe, 1.0);

  QImage image = WhiteImage();
  platform::Canvas dc(&image);
  CityLabelList labels;
  DrawCities(dc, globe, CityView(1.0), cities, kCitySize, labels);
  ASSERT_EQ(labels.Count(), 2);
  for (int k = 0; k < labels.Count(); ++k) {
    const app::City& city = cities.At(labels.At(k).cityIndex);
    SCOPED_TRACE(city.name);
    const auto p = Project(globe, city.latitude, city.longitude);
    // Project has no result for a place the view does not show, so the check must stop the test
    // before p is dereferenced. The marker box below ends at +3 exclusive and so spans exactly the
    // 5 x 5 pixels of a circle of radius 2.
    ASSERT_TRUE(p);
    EXPECT_EQ(labels.At(k).x, p->x);
    EXPECT_EQ(labels.At(k).y, p->y);
    // The marker's circle of radius 2: its outline, its white inside.
    EXPECT_GT(BlackPixels(image, p->x - 2, p->y - 2, p->x + 3, p->y + 3), 0);
  }
  EXPECT_EQ(cities.At(labels.At(0).cityIndex).name, "Berlin");  // collection order
  // Wien (placement 0) has its name to the right and below, Berlin
  // (placement 1) to the left and above.
  const auto wien = Project(globe, 48.2, 16.37);
  const auto berlin = Project(globe, 52.52, 13.4);
  // The marker reaches only two pixels from its centre and so adds at most the three pixels of
  // column x + 2 to this box. More than 10 black pixels therefore have to come from the name.
  EXPECT_GT(BlackPixels(image, wien->x + 2, wien->y, wien->x + 40, wien->y + 12), 10);
  EXPECT_EQ(BlackPixels(image, wien->x - 40, wien->y - 12, wien->x - 3, wien->y - 1), 0);
  EXPECT_GT(BlackPixels(image, berlin->x - 50, berlin->y - 12, berlin->x - 2, berlin->y), 10);

  struct Hidden {
    const char* what;
    MapView view;
    int kind;
  };
  MapView noCities = CityView(1.0);
  noCities.showCities = 0;
  // The list still holds two labels when the first case runs, so an empty result there shows that
  // DrawCities clears it even when it draws no city. The globe at zoom 0.69 hides the cities,
  // while the Lambert map at 0.7 further down shows them; the world map hides them even at zoom 1.
  for (const Hidden& h : {Hidden{"zoom 0.69", CityView(0.69), kGlobe},
                          Hidden{"world map", CityView(1.0, kWorldMap), kWorldMap},
                          Hidden{"cities switched off", noCities, kGlobe}}) {
    SCOPED_TRACE(h.what);
    DrawCities(dc, Projection(h.kind, h.view.zoom), h.view, cities, kCitySize, labels);
    EXPECT_TRUE(labels.Empty());
  }
  DrawCities(dc, Projection(kLambert, 0.7), CityView(0.7, kLambert), cities, kCitySize, labels);
  EXPECT_EQ(labels.Count(), 2);
}

// The limit applies to the squared distance. No two whole squares add up to 14 or 15, so on whole
// pixels the deciding cases are 13, which is found, and 16, which is not.
TEST(CityLabels, NearestMarkerWithinFifteenSquaredPixels) {
  CityLabelList labels;
  labels.Add({100, 100, 0});
  labels.Add({103, 100, 1});
  labels.Add({200, 200, 2});
  struct Hit {
    int x, y;
    int city;
    int position;
  };
  const Hit hits[] = {
      {101, 100, 0, 0},              // nearer the first
      {102, 100, 1, 1},              // nearer the second
      {100, 103, 0, 0},              // 9 < 15
      {97, 98, 0, 0},                // 9 + 4 = 13 < 15
      {203, 202, 2, 2},              // 9 + 4 = 13 < 15
      {204, 200, kNoCityLabel, -1},  // 16: too far
      {203, 203, kNoCityLabel, -1},  // 18
      {200, 196, kNoCityLabel, -1},  // 16
  };
  for (const Hit& h : hits) {
    SCOPED_TRACE(std::to_string(h.x) + "," + std::to_string(h.y));
    // A search changes the list, because it records the position that FoundPosition returns. A
    // fresh copy keeps one case from passing on the result of the case before.
    CityLabelList copy = labels;
    EXPECT_EQ(copy.FindCityLabel(h.x, h.y), h.city);
    // For a miss only the returned kNoCityLabel is checked; the -1 in the table just marks that no
    // position is expected.
    if (h.position >= 0) {
      EXPECT_EQ(copy.FoundPosition(), h.position);
    }
  }
  // Equal distance: the one drawn first.
  CityLabelList even;
  // The city numbers 5 and 6 differ from the positions 0 and 1, so a mix-up of the two would show
  // here, unlike in the table above, where they are equal. Both markers are one pixel from x = 11.
  even.Add({10, 10, 5});
  even.Add({12, 10, 6});
  EXPECT_EQ(even.FindCityLabel(11, 10), 5);
  EXPECT_EQ(even.FoundPosition(), 0);
}

TEST(CityLabels, DeletionKeepsTheFollowingLabelsOnTheirCities) {
  app::CityCollection cities;
  for (const char* name : {"A", "B", "C", "D", "E"}) cities.Insert(MakeCity(name, 50, 10));
  // Labels of the drawn cities A, C, D, E (B lies outside the picture).
  CityLabelList labels;
  labels.Add({10, 10, 0});
  labels.Add({30, 10, 2});
  labels.Add({40, 10, 3});
  labels.Add({50, 10, 4});
  // The 1 is a position in the label list, not a city index: label 1 points to city 2, which is C,
  // whereas city 1 is B. After the deletion D and E move from 3 and 4 to 2 and 3, and their labels
  // have to follow. An unchanged label of E would point to index 4 in a collection of four.
  DeleteLabeledCity(labels, 1, cities);  // C
  ASSERT_EQ(cities.Count(), 4);
  ASSERT_EQ(labels.Count(), 3);
  const std::vector<std::pair<int, std::string>> expected = {{10, "A"}, {40, "D"}, {50, "E"}};
  for (int k = 0; k < labels.Count(); ++k) {
    EXPECT_EQ(labels.At(k).x, expected[static_cast<std::size_t>(k)].first);
    EXPECT_EQ(cities.At(labels.At(k).cityIndex).name, expected[static_cast<std::size_t>(k)].second);
  }
  // A mouse move over E still names E.
  EXPECT_EQ(cities.At(labels.FindCityLabel(50, 11)).name, "E");
}

TEST(CityLabels, PlacementChangeRedrawsTheNameOnTheOtherSide) {
  app::CityCollection cities;
  cities.Insert(MakeCity("Wien", 48.2, 16.37, 2 | 32));  // bit 5 set
  // Linz is inserted after Wien, yet the labels below use 0 for Linz and 1 for Wien. The
  // collection is expected to be in order of name, not of insertion, so a city added here can
  // shift the indices of the others.
  cities.Insert(MakeCity("Linz", 48.3, 14.29, 2 + 64));   // left and above
  cities.Insert(MakeCity("Zwettl", 48.6, 15.17));
  QImage image = WhiteImage();
  platform::Canvas dc(&image);
  CityLabelList labels;
  labels.Add({330, 280, 0});  // Linz, 30 pixels right of and 20 above Wien
  labels.Add({300, 300, 1});  // Wien
  labels.Add({300, 200, 2});  // Zwettl, 100 pixels away
  // DrawCity is given no font size, so the city font has to be selected on the canvas before the
  // names are drawn.
  dc.SelectFont(CityFont(96, kCitySize));
  for (int k = 0; k < labels.Count(); ++k) {
    DrawCity(dc, labels.At(k).x, labels.At(k).y, cities.At(labels.At(k).cityIndex));
  }
  // With the default font back on the canvas, SetLabelPlacement cannot rely on the city font still
  // being selected and has to use the size passed to it.
  dc.SelectFont(platform::Font{});
  // The box starts at x = 303, just past the marker at 300 with its radius of 2, so it counts only
  // the name. Linz's box likewise ends before 328, where the marker at 330 begins.
  const int wienRight = BlackPixels(image, 303, 301, 340, 315);
  ASSERT_GT(wienRight, 10);
  const int linzName = BlackPixels(image, 280, 268, 328, 281);
  ASSERT_GT(linzName, 10);

  // The placement the city has: nothing changes, nothing is drawn.
  const QImage before = image.copy();
  EXPECT_FALSE(SetLabelPlacement(dc, labels, 1, cities, 0, kCitySize));
  EXPECT_EQ(image, before);
  // Bit 5 is still set, so an unchanged placement leaves the options alone as well as the picture.
  EXPECT_EQ(cities.At(1).options, 2 | 32);

  // Left and below (code 2, command 158).
  const QImage zwettl = image.copy(280, 180, 80, 40);
  EXPECT_TRUE(SetLabelPlacement(dc, labels, 1, cities, 2, kCitySize));
  // The change writes the new code and clears bit 5 too: 2 + 32 = 34 becomes 2 + 2 * 64 = 130.
  EXPECT_EQ(cities.At(1).options, 2 + 128);
  EXPECT_EQ(BlackPixels(image, 303, 301, 340, 315), 0) << "old name not overdrawn";
  EXPECT_GT(BlackPixels(image, 260, 295, 298, 310), 10);
  EXPECT_EQ(BlackPixels(image, 280, 268, 328, 281), linzName);  // drawn again whole
  EXPECT_EQ(image.copy(280, 180, 80, 40), zwettl);
}

// The great-circle distance in km by a formula that stays accurate for very short distances, where
// an arc cosine of a value near 1 loses digits. The radius 6378.2 must equal the one
// DrawDistanceLine uses, or the comparisons to 1e-6 km fail.
double Haversine(double lat1, double lon1, double lat2, double lon2) {
  const double d2r = astro::kDegToRad;
  const double a = std::pow(std::sin((lat2 - lat1) * d2r / 2), 2) +
                   std::cos(lat1 * d2r) * std::cos(lat2 * d2r) *
                       std::pow(std::sin((lon2 - lon1) * d2r / 2), 2);
  return 2.0 * 6378.2 * std::asin(std::sqrt(a));
}

bool LineColourNear(const QImage& image, int x, int y, int radius) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int px = x + dx;
      const int py = y + dy;
      // Skipping pixels outside the image allows a search around points at or beyond the border,
      // as in the date line test.
      if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) continue;
      const QRgb c = image.pixel(px, py);
      // These numbers repeat kLine and have to be changed together with it. The match is exact, so
      // blended pixels at the edge of a line do not count.
      if (qRed(c) == 200 && qGreen(c) == 100 && qBlue(c) == 0) return true;
    }
  }
  return false;
}

TEST(DistanceLine, DistanceAndEndPointsOnTheGlobe) {
  struct Trip {
    const char* what;
    double lat1, lon1, lat2, lon2;
  };
  const Trip trips[] = {
      {"Wien - Berlin", 48.2, 16.37, 52.52, 13.4},
      {"Lissabon - Moskau", 38.72, -9.14, 55.75, 37.62},
      {"Oslo - Rom", 59.91, 10.75, 41.9, 12.5},
      {"along 45 deg", 45.0, -5.0, 45.0, 25.0},
  };
  const MapProjection globe = Projection(kGlobe, 1.0);
  for (const Trip& t : trips) {
    SCOPED_TRACE(t.what);
    QImage image = WhiteImage();
    platform::Canvas dc(&image);
    // DrawDistanceLine takes longitude before latitude, while Project and Haversine take latitude
    // first. Swapped arguments would still compile.
    const double km = DrawDistanceLine(dc, t.lon1, t.lat1, t.lon2, t.lat2, globe, kLine);
    // Independent great-circle distance on the sphere of the equatorial
    // radius; the two formulas agree to rounding.
    EXPECT_NEAR(km, Haversine(t.lat1, t.lon1, t.lat2, t.lon2), 1e-6);
    // The line begins at the second place and ends next to the first (a
    // line leaves out its last pixel), each within a pixel of rounding.
    const auto p1 = Project(globe, t.lat1, t.lon1);
    const auto p2 = Project(globe, t.lat2, t.lon2);
    EXPECT_TRUE(LineColourNear(image, p2->x, p2->y, 1));
    EXPECT_TRUE(LineColourNear(image, p1->x, p1->y, 1));
  }
  // Closer than 0.0001 rad: reported, not drawn.
  QImage image = WhiteImage();
  platform::Canvas dc(&image);
  const QImage blank = image.copy();
  const double km = DrawDistanceLine(dc, 10.0, 50.0, 10.0005, 50.0002, globe, kLine);
  EXPECT_NEAR(km, Haversine(50.0, 10.0, 50.0002, 10.0005), 1e-6);
  // The limit of 0.0001 rad is 0.0001 * 6378.2 = 0.638 km. The two places are only about 0.04 km
  // apart, well below it.
  EXPECT_LT(km, 0.64);
  EXPECT_EQ(image, blank);
}

TEST(DistanceLine, EndPointsKeepTheirLatitudeThroughTheFlattening) {
  for (double lat : {-90.0, -89.9, -45.0, -0.5, 0.0, 12.3, 45.0, 66.6, 89.99, 90.0}) {
    for (double lon : {0.0, 16.37, 179.9, 200.0, 359.5}) {
      const GeoPoint back = DirectionToGeographic(GeographicToDirection(lat, lon));
      EXPECT_NEAR(back.latDeg, lat, 1e-9) << lat << " " << lon;
      // At the poles every longitude names the same point, so only the latitude can be expected
      // back there.
      if (std::fabs(lat) < 90.0) {
        // The remainder folds whole turns away, so 359.5 coming back as -0.5 counts as equal: the
        // difference of -360 becomes 0.
        EXPECT_NEAR(std::remainder(back.lonDeg - lon, 360.0), 0.0, 1e-9) << lat << " " << lon;
      }
    }
  }
}

TEST(DistanceLine, AcrossTheDateLineOnTheWorldMap) {
  const MapProjection world = Projection(kWorldMap, 1.0, 0.0, 0.0);
  QImage image = WhiteImage();
  platform::Canvas dc(&image);
  // Tokyo - San Francisco crosses longitude 180.
  DrawDistanceLine(dc, 139.7, 35.7, -122.4, 37.8, world, kLine);
  // Dividing degrees by scaleX gives pixels, so this is the distance from the map's centre to its
  // left and right edges, with half a degree added to 180.
  const int edge = static_cast<int>(std::lround(180.5 / world.scaleX));
  bool leftEdge = false;
  bool rightEdge = false;
  for (int y = 0; y < kHeight; ++y) {
    leftEdge = leftEdge || LineColourNear(image, world.centerX - edge, y, 1);
    rightEdge = rightEdge || LineColourNear(image, world.centerX + edge - 1, y, 1);
  }
  EXPECT_TRUE(leftEdge);
  EXPECT_TRUE(rightEdge);
  // Nothing across the middle of the map (the line does not run the long way).
  for (int y = 0; y < kHeight; ++y) {
    // The short way from 139.7 east to 122.4 west covers 97.9 degrees over longitude 180. The long
    // way, 262.1 degrees, would pass longitude 0 and so cross this centre column in some row.
    EXPECT_FALSE(LineColourNear(image, world.centerX, y, 0)) << y;
  }
}

TEST(DistanceLine, AntipodesDrawAHalfCircle) {
  const MapProjection globe = Projection(kGlobe, 1.0, 0.0, 0.0);
  QImage image = WhiteImage();
  platform::Canvas dc(&image);
  // Opposite points have no single shortest line between them, so the test does not ask which half
  // circle is drawn, only for its length, half the circumference, and for the line's colour at the
  // visible end.
  const double km = DrawDistanceLine(dc, 0.0, 0.0, 180.0, 0.0, globe, kLine);
  EXPECT_NEAR(km, 6378.2 * astro::kPi, 1e-6);
  const auto p = Project(globe, 0.0, 0.0);
  EXPECT_TRUE(LineColourNear(image, p->x, p->y, 1));
}

// 50 European cities on the globe (zoom 0.75, so that all are inside), for
// looking at the labels.
TEST(CityDrawing, EuropeanCitiesPicture) {
  struct Place {
    const char* name;
    double lat, lon;
    std::uint16_t options;
  };
  const Place places[] = {
      {"Amsterdam", 52.37, 4.89, 3},  {"Athen", 37.98, 23.73, 3},   {"Barcelona", 41.39, 2.17, 2},
      {"Belgrad", 44.79, 20.45, 3},   {"Berlin", 52.52, 13.40, 3},  {"Bern", 46.95, 7.45, 3},
      {"Bordeaux", 44.84, -0.58, 2},  {"Bratislava", 48.15, 17.11, 3 + 192},
      {"Br\u00fcssel", 50.85, 4.35, 3 + 128}, {"Budapest", 47.50, 19.04, 3}, {"Bukarest", 44.43, 26.10, 3},
      {"Dublin", 53.35, -6.26, 3},    {"Edinburgh", 55.95, -3.19, 2}, {"Florenz", 43.77, 11.25, 2},
      {"Frankfurt", 50.11, 8.68, 2},  {"Genf", 46.20, 6.15, 2 + 128}, {"Hamburg", 53.55, 9.99, 2},
      {"Helsinki", 60.17, 24.94, 3},  {"Kiew", 50.45, 30.52, 3},    {"Kopenhagen", 55.68, 12.57, 3},
      {"Krakau", 50.06, 19.94, 2},    {"Lissabon", 38.72, -9.14, 3}, {"Ljubljana", 46.06, 14.51, 3 + 128},
      {"London", 51.51, -0.13, 3},    {"Lyon", 45.76, 4.84, 2},     {"Madrid", 40.42, -3.70, 3},
      {"Mailand", 45.46, 9.19, 2 + 64}, {"Marseille", 43.30, 5.37, 2}, {"Minsk", 53.90, 27.57, 3},
      {"Moskau", 55.76, 37.62, 3},    {"M\u00fcnchen", 48.14, 11.58, 2}, {"Neapel", 40.85, 14.27, 2},
      {"Oslo", 59.91, 10.75, 3},      {"Paris", 48.86, 2.35, 3},    {"Porto", 41.15, -8.61, 2},
      {"Prag", 50.08, 14.42, 3},      {"Riga", 56.95, 24.11, 3},    {"Rom", 41.90, 12.50, 3},
      {"Sarajevo", 43.86, 18.41, 3},  {"Sevilla", 37.39, -5.98, 2}, {"Sofia", 42.70, 23.32, 3},
      {"Stockholm", 59.33, 18.07, 3}, {"Stuttgart", 48.78, 9.18, 2}, {"Tallinn", 59.44, 24.75, 3},
      {"Valencia", 39.47, -0.38, 2},  {"Vilnius", 54.69, 25.28, 3}, {"Warschau", 52.23, 21.01, 3},
      {"Wien", 48.21, 16.37, 3},      {"Zagreb", 45.82, 15.98, 3 + 192}, {"Z\u00fcrich", 47.37, 8.54, 2 + 192},
  };
  app::CityCollection cities;
  for (const Place& p : places) cities.Insert(MakeCity(p.name, p.lat, p.lon, p.options));
  // Confirms that all 50 places went into the collection, so that the label count at the end can
  // be compared with 50.
  ASSERT_EQ(cities.Count(), 50);

  // The step table comes first because the layers are loaded with it. Both are static and are
  // built only once.
  static const StepTable fine = BuildStepTable(kFineStepDeg);
  static const std::vector<MapLayer> layers = LoadFineLayers(fine);
  // The centre lies about midway between the outermost cities: Lissabon at -9.14 and Moskau at
  // 37.62 average 14.2 in longitude, Sevilla at 37.39 and Helsinki at 60.17 average 48.8 in
  // latitude.
  const MapProjection globe = Projection(kGlobe, 0.75, 49.0, 14.0);
  QImage image = WhiteImage();
  platform::Canvas dc(&image);
  PlatformMapCanvas map(dc);
  map.SelectBlackPen();
  for (const MapLayer& layer : layers) {
    if (layer.kind == kKindCoastline) DrawLayerOutline(map, globe, layer);
  }
  map.SelectBlackPen();
  // The layers were drawn on the same canvas, so pen and brush are set again to match the markers'
  // black outline and white inside.
  map.SelectWhiteBrush();
  CityLabelList labels;
  DrawCities(dc, globe, CityView(0.75), cities, kCitySize, labels);
  EXPECT_EQ(labels.Count(), 50);
  // Without the variable no file is written, but the drawing and the label count above are still
  // checked.
  if (const char* dir = std::getenv("SELNARA_MAP_PNG_DIR")) {
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(QString(dir) + "/cities_europe_globe.png"));
  }
}

}  // namespace
