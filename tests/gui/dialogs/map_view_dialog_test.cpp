/*
 * Drives the map view dialog without a user: a MapView goes in, texts and boxes are changed
 * through control ids, and accept() or the OK button decides whether the record is written.
 * Message boxes are caught by a recorder, so a refused field can be checked by its wording. Angles
 * appear in two forms, packed (48.30 is 48 degrees 30 minutes) in the record the dialog edits and
 * decimal degrees in the city source and around RunMapViewDialog. EnsureSetup() comes before the
 * first access to a control wherever a test builds the dialog itself. The program brings its own
 * main(), since the widgets need a QApplication before any test runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <vector>

#include "gui/dialogs/map_view_dialog.h"
#include "platform/message_box.h"

namespace {

using namespace worldmap;

// Gives its coordinates in decimal degrees, while the dialog's fields show degrees, minutes and
// seconds, so choosing a city also exercises the conversion. Every index other than 0 yields the
// second city.
class TwoCities : public CitySource {
 public:
  int CityCount() const override { return 2; }
  std::string CityName(int i) const override { return i == 0 ? "München" : "Kairo"; }
  double CityLatitude(int i) const override { return i == 0 ? 48.1375 : 30.05; }
  double CityLongitude(int i) const override { return i == 0 ? 11.575 : 31.25; }
};

// Reads line edits and combo boxes alike, so the tests need not know which kind a field is. The id
// must name one of the two, as the second cast is used unchecked.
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
    // Replaces the text of the edit line as typing would, without choosing an entry of the list.
    qobject_cast<QComboBox*>(w)->setEditText(t);
  }
}

// QDialog starts with a result of 0, which equals Rejected, so an accept() that was refused reads
// as not accepted.
bool Accepted(MapViewDialog& d) {
  return d.result() == QDialog::Accepted;
}

// Both centre values are packed: 18.25 means 18 degrees 25 minutes, not 18 and a quarter. Members
// left unset keep the defaults of MapView, and the tests count on showPenumbra being off among
// them.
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
  d.EnsureSetup();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Ansicht der Erdkarte ändern"));
  EXPECT_EQ(Text(d, kIdZoom), "2.50");
  EXPECT_EQ(Text(d, kIdCenterLat), "-33.55.30");
  // The packed 18.25 gains only its zero seconds. Read as decimal degrees it would have been shown
  // as 18.15.00.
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
  // The position in the list doubles as the projection value: entry 1, "Globus", is kGlobe.
  proj->setCurrentIndex(kGlobe);
  d.accept();
  ASSERT_TRUE(Accepted(d));
  EXPECT_DOUBLE_EQ(v.zoom, 3.75);
  // The field's 12 degrees 30 minutes go back in packed form, hence -12.30 and not -12.5.
  EXPECT_DOUBLE_EQ(v.centerLat, -12.30);
  // The longitude was not edited, so it must survive the way into the text and back unchanged.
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
  // The cases cover different reasons for refusal: 4.5 is above the limit, "abc" is no number, 0
  // is below the limit, 2.5 is no whole number, and 75 or 61 minutes exceed 59. Text that is no
  // number gets the same range message as a number out of range.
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
    d.EnsureSetup();
    SetText(d, c.id, QString::fromUtf8(c.text));
    // A new recorder for each case lets the count start at zero, so exactly one message is
    // expected every time.
    platform::MessageRecorder rec;
    d.accept();
    EXPECT_FALSE(Accepted(d));
    ASSERT_EQ(rec.Records().size(), 1u);
    EXPECT_EQ(rec.Records()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(rec.Records()[0].caption, "Datenfehler");
    EXPECT_EQ(rec.Records()[0].flags, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(v.zoom, before.zoom);  // the record is untouched
    EXPECT_EQ(v.centerLat, before.centerLat);
  }
}

// Three fields are wrong at once, yet each press of OK reports only the first of them. The
// correction at the end of a round lets the next press get as far as the following field.
TEST(MapViewDialog, FieldsCheckInCreationOrderOneMessageAtATime) {
  MapView v = SampleView();
  NoCities none;
  MapViewDialog d(nullptr, v, none, false);
  d.EnsureSetup();
  SetText(d, kIdZoom, "9");
  SetText(d, kIdCenterLat, "1.75");
  SetText(d, kIdInterval, "99");
  // Each row: the message of this round, then the correction of its field.
  const struct {
    const char* message;
    int id;
    const char* corrected;
  } rounds[] = {
      {"Die Zahl muß zwischen   0.00 und   4.00 liegen.", kIdZoom, "1.5"},
      {"Ungültiger Wert: 1.75", kIdCenterLat, "1.45"},
      {"Die Zahl muß zwischen   1 und  60 liegen.", kIdInterval, "5"},
  };
  auto* ok = qobject_cast<QPushButton*>(d.Control(1));
  ASSERT_NE(ok, nullptr);
  for (const auto& r : rounds) {
    SCOPED_TRACE(r.message);
    platform::MessageRecorder rec;
    ok->click();
    EXPECT_FALSE(Accepted(d));
    ASSERT_EQ(rec.Records().size(), 1u);
    EXPECT_EQ(rec.Records()[0].text, QString::fromUtf8(r.message));
    // In the second and third rounds the zoom field already holds a valid 1.5, but the record must
    // still show 2.5 because a later field is refused.
    EXPECT_EQ(v.zoom, 2.5);  // nothing is transferred before all accept
    SetText(d, r.id, QString::fromUtf8(r.corrected));
  }
  platform::MessageRecorder rec;
  ok->click();
  EXPECT_TRUE(Accepted(d));
  EXPECT_TRUE(rec.Records().empty());
  EXPECT_DOUBLE_EQ(v.zoom, 1.5);
  EXPECT_DOUBLE_EQ(v.centerLat, 1.45);
  EXPECT_EQ(v.interval, 5);
}

// The interval cannot be edited in lunar mode; an interval out of range
// from the settings must not keep the dialog from closing with Ok there.
TEST(MapViewDialog, IntervalOutOfRangeLocksOnlyWhereItCanBeCorrected) {
  for (const bool lunar : {false, true}) {
    SCOPED_TRACE(lunar);
    MapView v = SampleView();
    v.interval = 0;
    NoCities none;
    MapViewDialog d(nullptr, v, none, lunar);
    d.EnsureSetup();
    // The grid switch is a probe: it starts at 1 and is cleared in the dialog, so showGrid tells
    // afterwards whether the transfer took place.
    qobject_cast<QCheckBox*>(d.Control(kIdShowGrid))->setChecked(false);
    platform::MessageRecorder rec;
    d.accept();
    EXPECT_EQ(Accepted(d), lunar);
    EXPECT_EQ(rec.Records().size(), lunar ? 0u : 1u);
    EXPECT_EQ(v.showGrid, lunar ? 0 : 1);
    // 0 remains in both modes, once because the dialog was refused and once because the disabled
    // field is not written back.
    EXPECT_EQ(v.interval, 0);
  }
}

TEST(MapViewDialog, LunarModeDisablesTheEclipseAndCentreControls) {
  MapView v = SampleView();
  TwoCities cities;
  MapViewDialog d(nullptr, v, cities, true);
  d.EnsureSetup();
  for (int id :
       {kIdShowCentralLine, kIdShowUmbra, kIdShowPenumbra, kIdInterval, kIdCityList, kIdCenterLat,
        kIdCenterLon, kIdCenterGroup, kIdCityLabel, kIdLatLabel, kIdLonLabel, kIdIntervalLabel}) {
    EXPECT_FALSE(d.Control(id)->isEnabled()) << id;
  }
  for (int id : {kIdZoom, kIdShowGrid, kIdShowCities, kIdProjection})
    EXPECT_TRUE(d.Control(id)->isEnabled()) << id;
  // Pictures are saved only when the environment variable names a directory; a normal run writes
  // no files.
  if (const char* dir = std::getenv("SELNARA_MAP_PNG_DIR"))
    d.grab().save(QString::fromUtf8(dir) + "/dialog_1_lunar.png");
  // Disabled angle fields are not checked.
  SetText(d, kIdCenterLat, "1.99");
  // 1.99 would mean 99 minutes, which an enabled angle field refuses, so a silent accept shows
  // that the check was skipped.
  platform::MessageRecorder rec;
  d.accept();
  EXPECT_TRUE(Accepted(d));
  EXPECT_TRUE(rec.Records().empty());
}

TEST(MapViewDialog, CityListIsFilledOnFirstUseAndSetsTheCentre) {
  MapView v = SampleView();
  NoCities none;
  {
    MapViewDialog d(nullptr, v, none, false);
    d.EnsureSetup();
    EXPECT_FALSE(d.Control(kIdCityList)->isEnabled());
    EXPECT_FALSE(d.Control(kIdShowCities)->isEnabled());
  }
  TwoCities cities;
  MapViewDialog d(nullptr, v, cities, false);
  d.EnsureSetup();
  auto* list = static_cast<LazyCityCombo*>(d.Control(kIdCityList));
  EXPECT_TRUE(list->isEnabled());
  EXPECT_TRUE(d.Control(kIdShowCities)->isEnabled());
  // The names are not loaded during set-up but by the first FillNames(). The second call below
  // must not append them again, so the count stays at 2.
  EXPECT_EQ(list->count(), 0);
  list->FillNames();
  list->FillNames();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), QStringLiteral("München"));
  list->setCurrentIndex(1);
  // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
  // the signal is sent by hand.
  emit list->activated(1);
  // 30.05 degrees are 30 degrees and 0.05 * 60 = 3 minutes; 31.25 degrees give 15 minutes in the
  // same way.
  EXPECT_EQ(Text(d, kIdCenterLat), "30.03.00");
  EXPECT_EQ(Text(d, kIdCenterLon), "31.15.00");
  if (const char* dir = std::getenv("SELNARA_MAP_PNG_DIR"))
    d.grab().save(QString::fromUtf8(dir) + "/dialog_1.png");
}

// Here the view holds decimal degrees: 48.5 has to appear as 48.30.00, and after Cancel the record
// must be decimal again.
TEST(MapViewDialog, RunConvertsTheCentreToPackedAndBack) {
  MapView v;
  v.centerLat = 48.5;
  v.centerLon = -10.25;
  NoCities none;
  // Close the dialog at once with Cancel.
  QMetaObject::invokeMethod(
      qApp,
      [] {
        // The call is queued before RunMapViewDialog blocks and is delivered by the event loop
        // running inside it. The dialog is created in there, so it can only be found among the
        // top-level widgets.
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
  // The projection comes from the argument and stays in the view even though the dialog was
  // cancelled.
  EXPECT_EQ(v.projection, kGlobe);
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads the variable when the QApplication is constructed, so it has to be set before that. A
  // platform chosen by the caller is kept; otherwise the tests run without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
