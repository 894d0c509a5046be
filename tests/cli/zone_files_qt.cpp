// The zone files of `selnara-cli path --geojson/--kml`, read back as a
// foreign tool would: parsed with Qt's JSON and XML readers, the GeoJSON
// structure and geometry checked by the rules of RFC 7946, the central line
// compared with the program's own central-line points, the KML holding the
// same coordinates.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <cmath>
#include <numbers>

#include "tests/core/program/geo_rules.h"
#include "tests/cli/cli_test_support.h"

namespace {

using cli_test::CliDirectory;
using cli_test::CliRun;

QJsonDocument ReadJson(const std::string& path, std::string& error) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) {
    error = "cannot open " + path;
    return {};
  }
  QJsonParseError pe;
  QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
  if (pe.error != QJsonParseError::NoError) error = pe.errorString().toStdString();
  return doc;
}

// A position array [lon, lat] of two numbers.
bool ReadPosition(const QJsonValue& v, app::LonLat& p) {
  const QJsonArray a = v.toArray();
  if (!v.isArray() || a.size() != 2 || !a[0].isDouble() || !a[1].isDouble()) return false;
  p = {a[0].toDouble(), a[1].toDouble()};
  return true;
}

bool ReadLine(const QJsonValue& v, app::GeoLine& line) {
  if (!v.isArray()) return false;
  for (const QJsonValue& pos : v.toArray()) {
    app::LonLat p;
    if (!ReadPosition(pos, p)) return false;
    line.push_back(p);
  }
  return true;
}

// Checks one feature's geometry; appends its lines or rings to parts.
std::string CheckFeatureGeometry(const QJsonObject& geometry, std::vector<app::GeoLine>& parts) {
  const QString type = geometry["type"].toString();
  const QJsonValue coords = geometry["coordinates"];
  std::vector<app::GeoLine> lines;
  bool polygon = false;
  auto readLines = [&](const QJsonValue& v) {
    for (const QJsonValue& l : v.toArray()) {
      app::GeoLine line;
      if (!ReadLine(l, line)) return false;
      lines.push_back(line);
    }
    return v.isArray();
  };
  if (type == "LineString") {
    app::GeoLine line;
    if (!ReadLine(coords, line)) return "bad LineString";
    lines.push_back(line);
  } else if (type == "MultiLineString") {
    if (!readLines(coords)) return "bad MultiLineString";
  } else if (type == "Polygon") {
    polygon = true;
    if (!readLines(coords)) return "bad Polygon";
  } else if (type == "MultiPolygon") {
    polygon = true;
    for (const QJsonValue& poly : coords.toArray()) {
      if (!readLines(poly)) return "bad MultiPolygon";
    }
  } else {
    return "unexpected geometry type " + type.toStdString();
  }
  if (lines.empty()) return "no coordinates";
  for (const app::GeoLine& l : lines) {
    const std::string e = geo_rules::CheckGeometry(l, polygon);
    if (!e.empty()) return e;
    parts.push_back(l);
  }
  return "";
}

double DistanceKm(const app::LonLat& a, const app::LonLat& b) {
  const double r = std::numbers::pi / 180;
  const double c = std::sin(a.lat * r) * std::sin(b.lat * r) +
                   std::cos(a.lat * r) * std::cos(b.lat * r) * std::cos((a.lon - b.lon) * r);
  return 6378.14 * std::acos(std::min(1.0, c));
}

std::vector<app::LonLat> KmlCoordinates(const std::string& path, std::string& error) {
  std::vector<app::LonLat> out;
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) {
    error = "cannot open " + path;
    return out;
  }
  QXmlStreamReader xml(&f);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("coordinates")) {
      const QStringList tuples = xml.readElementText().split(' ', Qt::SkipEmptyParts);
      for (const QString& t : tuples) {
        const QStringList v = t.split(',');
        out.push_back({v.value(0).toDouble(), v.value(1).toDouble()});
      }
    }
  }
  if (xml.hasError()) error = xml.errorString().toStdString();
  return out;
}

TEST(CliZoneFiles, GeoJsonAndKmlReadBackValid) {
  const struct {
    const char* date;
    const char* time;
  } cases[] = {
      {"08.04.2024", "18.21"},  // total, North America
      {"04.12.2021", "7.34"},   // total over Antarctica
      {"25.11.2030", "6.51"},   // total, southern Africa and Australia
      {"22.07.2028", "2.56"},   // total, crossing the date line
      {"20.04.2023", "4.17"},   // hybrid
  };
  CliDirectory dir;
  for (const auto& c : cases) {
    const std::string geojson = (dir.Path() / "zone.geojson").string();
    const std::string kml = (dir.Path() / "zone.kml").string();
    const CliRun run = dir.Cli({"path", "--date", c.date, "--time", c.time, "--geojson", geojson,
                                "--kml", kml, "--delta-t-sigma"});
    ASSERT_EQ(run.status, 0) << c.date << run.err;
    std::string error;
    const QJsonDocument doc = ReadJson(geojson, error);
    ASSERT_EQ(error, "") << c.date;
    ASSERT_TRUE(doc.isObject()) << c.date;
    EXPECT_EQ(doc.object()["type"].toString(), "FeatureCollection") << c.date;
    const QJsonArray features = doc.object()["features"].toArray();
    ASSERT_GT(features.size(), 4) << c.date;
    std::size_t geojsonPositions = 0;
    QStringList kinds;
    for (const QJsonValue& fv : features) {
      const QJsonObject f = fv.toObject();
      EXPECT_EQ(f["type"].toString(), "Feature") << c.date;
      const QJsonObject props = f["properties"].toObject();
      kinds << props["kind"].toString();
      for (const char* key : {"kind", "eclipse", "date", "ut_begin", "ut_end", "program"}) {
        EXPECT_TRUE(props[key].isString()) << c.date << " " << key;
      }
      EXPECT_TRUE(props["delta_t"].isDouble()) << c.date;
      std::vector<app::GeoLine> parts;
      EXPECT_EQ(CheckFeatureGeometry(f["geometry"].toObject(), parts), "")
          << c.date << " " << props["kind"].toString().toStdString();
      for (const app::GeoLine& p : parts) geojsonPositions += p.size();
    }
    for (const char* kind : {"central_line", "northern_limit", "southern_limit", "central_zone",
                             "central_line_delta_t_plus_sigma",
                             "central_line_delta_t_minus_sigma"}) {
      EXPECT_TRUE(kinds.contains(kind)) << c.date << " " << kind;
    }
    const std::vector<app::LonLat> kmlPositions = KmlCoordinates(kml, error);
    EXPECT_EQ(error, "") << c.date;
    EXPECT_EQ(kmlPositions.size(), geojsonPositions) << c.date;
  }
}

TEST(CliZoneFiles, CentralLineWithinATenthOfAKilometreOfTheProgramsPoints) {
  CliDirectory dir;
  const std::string geojson = (dir.Path() / "zone.geojson").string();
  const CliRun zone =
      dir.Cli({"path", "--date", "08.04.2024", "--time", "18.21", "--geojson", geojson});
  ASSERT_EQ(zone.status, 0) << zone.err;
  const CliRun table =
      dir.Cli({"path", "--date", "08.04.2024", "--time", "18.21", "--format", "csv"});
  ASSERT_EQ(table.status, 0) << table.err;
  std::vector<app::LonLat> central;
  const std::vector<std::string> rows = cli_test::Lines(table.out);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> f = cli_test::Split(rows[i], ',');
    const int type = std::stoi(f[24]);
    if (type > 0 && (type & 1)) central.push_back({std::stod(f[17]), std::stod(f[16])});
  }
  ASSERT_GT(central.size(), 100u);

  std::string error;
  const QJsonDocument doc = ReadJson(geojson, error);
  ASSERT_EQ(error, "");
  app::GeoLine exported;
  for (const QJsonValue& fv : doc.object()["features"].toArray()) {
    const QJsonObject f = fv.toObject();
    if (f["properties"].toObject()["kind"].toString() != "central_line") continue;
    ASSERT_EQ(f["geometry"].toObject()["type"].toString(), "LineString");
    ASSERT_TRUE(ReadLine(f["geometry"].toObject()["coordinates"], exported));
  }
  ASSERT_EQ(exported.size(), central.size());
  double worst = 0;
  for (std::size_t i = 0; i < central.size(); ++i) {
    worst = std::max(worst, DistanceKm(exported[i], central[i]));
  }
  EXPECT_LT(worst, 0.1);
}

TEST(CliZoneFiles, SigmaPrintedAndUnwritableFileRefused) {
  CliDirectory dir;
  const CliRun run =
      dir.Cli({"path", "--date", "08.04.2024", "--time", "18.21", "--delta-t-sigma"});
  ASSERT_EQ(run.status, 0) << run.err;
  // 0.8 (2.0427)^2 s at the date of greatest eclipse.
  EXPECT_NE(run.out.find("delta_t_sigma\t3.3\n"), std::string::npos) << run.out;
  const CliRun refused = dir.Cli({"path", "--date", "08.04.2024", "--time", "18.21", "--geojson",
                                  (dir.Path() / "no-such-folder" / "zone.geojson").string()});
  EXPECT_EQ(refused.status, 4);
  EXPECT_NE(refused.err.find("could not be written"), std::string::npos) << refused.err;
}

}  // namespace
