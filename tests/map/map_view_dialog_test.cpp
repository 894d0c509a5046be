#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cstdlib>
#include <vector>

#include "map/map_view_dialog.h"
#include "platform/message_box.h"

namespace {

using namespace worldmap;

class TwoCities : public CitySource {
 public:
  int CityCount() const override { return 2; }
  std::string CityName(int i) const override { return i == 0 ? "München" : "Kairo"; }
  double CityLatitude(int i) const override { return i == 0 ? 48.1375 : 30.05; }
  double CityLongitude(int i) const override { return i == 0 ? 11.575 : 31.25; }
};

QString Text(MapViewDialog& d, int id) {
  QWidget* w = d.Control(id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return qobject_cast<QComboBox*>(w)->currentText();
}

void SetText(MapViewDialog& d, int id, const QString& t) {
  QWidget* w = d.Control(id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(t);
  } else {
    qobject_cast<QComboBox*>(w)->setEditText(t);
  }
}

MapView SampleView() {
  MapView v;
  v.zoom = 2.5;
  v.centerLat = -33.5530;  // packed: 33 55' 30" S
  v.centerLon = 18.25;
  v.showGrid = 1;
  v.showUmbra = 1;
  v.interval = 10;
  v.projection = kLambert;
  return v;
}

TEST(MapViewDialog, TransfersTheViewBothWays) {
  MapView v = SampleView();
  NoCities none;
  MapViewDialog d(nullptr, v, none, false);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Ansicht der Erdkarte ändern"));
  EXPECT_EQ(Text(d, kIdZoom), "2.50");
  EXPECT_EQ(Text(d, kIdCenterLat), "-33.55.30");
  EXPECT_EQ(Text(d, kIdCenterLon), "18.25.00");
  EXPECT_EQ(Text(d, kIdInterval), "10");
  EXPECT_EQ(Text(d, kIdProjection), "Lambert");
  EXPECT_TRUE(qobject_cast<QCheckBox*>(d.Control(kIdShowGrid))->isChecked());
  EXPECT_FALSE(qobject_cast<QCheckBox*>(d.Control(kIdShowPenumbra))->isChecked());
  auto* proj = qobject_cast<QComboBox*>(d.Control(kIdProjection));
  ASSERT_EQ(proj->count(), 3);
  EXPECT_EQ(proj->itemText(0), "Erdkarte");
  EXPECT_EQ(proj->itemText(1), "Globus");

  SetText(d, kIdZoom, "3.75");
  SetText(d, kIdCenterLat, "-12.30");
  SetText(d, kIdInterval, "60");
  qobject_cast<QCheckBox*>(d.Control(kIdShowPenumbra))->setChecked(true);
  proj->setCurrentIndex(kGlobe);
  ASSERT_TRUE(d.TryAccept());
  EXPECT_DOUBLE_EQ(v.zoom, 3.75);
  EXPECT_DOUBLE_EQ(v.centerLat, -12.30);
  EXPECT_DOUBLE_EQ(v.centerLon, 18.25);
  EXPECT_EQ(v.interval, 60);
  EXPECT_EQ(v.showPenumbra, 1);
  EXPECT_EQ(v.projection, kGlobe);
}

TEST(MapViewDialog, RefusesTextsOutOfRangeWithTheirMessages) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {kIdZoom, "4.5", "Die Zahl muß zwischen   0.00 und   4.00 liegen."},
      {kIdZoom, "abc", "Die Zahl muß zwischen   0.00 und   4.00 liegen."},
      {kIdInterval, "0", "Die Zahl muß zwischen   1 und  60 liegen."},
      {kIdInterval, "2.5", "Die Zahl muß zwischen   1 und  60 liegen."},
      {kIdCenterLat, "-12.75", "Ungültiger Wert:  12.75"},
      {kIdCenterLon, "10.61.00", "Ungültiger Wert: 10.61.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MapView v = SampleView();
    const MapView before = v;
    NoCities none;
    MapViewDialog d(nullptr, v, none, false);
    SetText(d, c.id, QString::fromUtf8(c.text));
    platform::MessageRecorder rec;
    EXPECT_FALSE(d.TryAccept());
    ASSERT_EQ(rec.Records().size(), 1u);
    EXPECT_EQ(rec.Records()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(rec.Records()[0].caption, "Datenfehler");
    EXPECT_EQ(rec.Records()[0].flags, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(v.zoom, before.zoom);  // the record is untouched
    EXPECT_EQ(v.centerLat, before.centerLat);
  }
}

TEST(MapViewDialog, LunarModeDisablesTheEclipseAndCentreControls) {
  MapView v = SampleView();
  TwoCities cities;
  MapViewDialog d(nullptr, v, cities, true);
  for (int id : {kIdShowCentralLine, kIdShowUmbra, kIdShowPenumbra, kIdInterval, kIdCityList, kIdCenterLat,
                 kIdCenterLon, kIdCenterGroup, kIdCityLabel, kIdLatLabel, kIdLonLabel, kIdIntervalLabel}) {
    EXPECT_FALSE(d.Control(id)->isEnabled()) << id;
  }
  for (int id : {kIdZoom, kIdShowGrid, kIdShowCities, kIdProjection}) EXPECT_TRUE(d.Control(id)->isEnabled()) << id;
  // Disabled angle fields are not checked.
  SetText(d, kIdCenterLat, "1.99");
  platform::MessageRecorder rec;
  EXPECT_TRUE(d.TryAccept());
  EXPECT_TRUE(rec.Records().empty());
}

TEST(MapViewDialog, CityListIsFilledOnFirstUseAndSetsTheCentre) {
  MapView v = SampleView();
  NoCities none;
  {
    MapViewDialog d(nullptr, v, none, false);
    EXPECT_FALSE(d.Control(kIdCityList)->isEnabled());
    EXPECT_FALSE(d.Control(kIdShowCities)->isEnabled());
  }
  TwoCities cities;
  MapViewDialog d(nullptr, v, cities, false);
  auto* list = static_cast<LazyCityCombo*>(d.Control(kIdCityList));
  EXPECT_TRUE(list->isEnabled());
  EXPECT_TRUE(d.Control(kIdShowCities)->isEnabled());
  EXPECT_EQ(list->count(), 0);
  list->FillNames();
  list->FillNames();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), QStringLiteral("München"));
  list->setCurrentIndex(1);
  emit list->activated(1);
  EXPECT_EQ(Text(d, kIdCenterLat), "30.03.00");
  EXPECT_EQ(Text(d, kIdCenterLon), "31.15.00");
  if (const char* dir = std::getenv("SELNARA_MAP_PNG_DIR")) d.grab().save(QString::fromUtf8(dir) + "/dialog_1.png");
}

TEST(MapViewDialog, RunConvertsTheCentreToPackedAndBack) {
  MapView v;
  v.centerLat = 48.5;
  v.centerLon = -10.25;
  NoCities none;
  // Close the dialog at once with Cancel.
  QMetaObject::invokeMethod(
      qApp,
      [] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<MapViewDialog*>(w)) {
            EXPECT_EQ(Text(*d, kIdCenterLat), "48.30.00");
            EXPECT_EQ(Text(*d, kIdCenterLon), "-10.15.00");
            d->reject();
          }
      },
      Qt::QueuedConnection);
  EXPECT_FALSE(RunMapViewDialog(nullptr, v, kGlobe, none, false));
  EXPECT_DOUBLE_EQ(v.centerLat, 48.5);
  EXPECT_DOUBLE_EQ(v.centerLon, -10.25);
  EXPECT_EQ(v.projection, kGlobe);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
