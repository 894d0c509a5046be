// "Genaue geographische Koordinaten": the place in and out, the city list,
// the CONTROL key at the moment of confirming, and the local circumstances of
// Dallas on 8 April 2024 computed through the solar eclipse dialog and this
// one, against the published times (F. Espenak's predictions for the city:
// partial phase 17:23-20:02 UT, totality 18:40:43 to 18:44:34 UT, 3 min 51 s)
// within the tolerances of the local circumstances tests.
#include <QtTest>

#include <QComboBox>
#include <QListWidget>

#include <cstdio>
#include <vector>

#include "core/astro/delta_t.h"
#include "core/astro/text_forms.h"
#include "core/eclipse/data_window_content.h"
#include "core/eclipse/local_circumstances.h"
#include "gui/dialogs/place_dialog.h"
#include "gui/dialogs/solar_eclipse_dialog.h"
#include "platform/message_box.h"
#include "tests/gui/dialogs/dialog_test_support.h"

using namespace eclipse;
using namespace eclipse::dialog_test;
namespace pd = eclipse::place_dialog;
namespace dw = eclipse::data_window;

namespace {

double HoursOf(const std::string& text) {
  int h = 0;
  int m = 0;
  int s = 0;
  if (std::sscanf(text.c_str(), "%d.%d.%d", &h, &m, &s) != 3) return -100;
  return h + m / 60.0 + s / 3600.0;
}

double SecondsApart(double a, double b) {
  return std::abs(a - b) * 3600.0;
}

double Hms(int h, int m, int s) {
  return h + m / 60.0 + s / 3600.0;
}

}  // namespace

class PlaceDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(BindLunor()); }

  void placeInAndOut_data() {
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("packedLat");
    QTest::addColumn<double>("packedLon");
    QTest::newRow("north-east") << "48.46.36" << "9.10.48" << true << 48.4636 << 9.1048;
    QTest::newRow("south-west") << "-33.55.30" << "-70.40" << true << -33.5530 << -70.40;
    QTest::newRow("minutes 60 refused") << "48.60" << "9.10" << false << 10.3 << 20.4;
  }

  void placeInAndOut() {
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(bool, accepted);
    QFETCH(double, packedLat);
    QFETCH(double, packedLon);
    PlaceTransfer t{10.3, 20.4, false};
    worldmap::NoCities none;
    PlaceDialog d(nullptr, t, none);
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Genaue geographische Koordinaten"));
    QCOMPARE(Text(d, pd::kLatitude), QStringLiteral("10.30.00"));
    QCOMPARE(Text(d, pd::kLongitude), QStringLiteral("20.40.00"));
    QVERIFY(!d.Control(pd::kCityList)->isEnabled());
    SetText(d, pd::kLatitude, latitude);
    SetText(d, pd::kLongitude, longitude);
    platform::MessageRecorder recorder;
    Press(d, app::kIdOk);
    QCOMPARE(d.result() == QDialog::Accepted, accepted);
    QCOMPARE(t.latitude, packedLat);
    QCOMPARE(t.longitude, packedLon);
  }

  // The caller fills the city list (the main window does it bit by bit
  // while the dialog runs); without cities it is not asked and the list
  // stays disabled.
  void cityListFill() {
    for (const bool haveCities : {false, true}) {
      PlaceTransfer t{0, 0, false};
      worldmap::NoCities none;
      SomeCities some;
      std::vector<QComboBox*> asked;
      PlaceDialog d(nullptr, t, haveCities ? static_cast<const worldmap::CitySource&>(some) : none,
                    [&](QComboBox* list) {
                      asked.push_back(list);
                      list->addItem(QStringLiteral("Dallas"));
                    });
      d.show();
      auto* list = d.ControlAs<QComboBox>(pd::kCityList);
      QCOMPARE(list->isEnabled(), haveCities);
      QCOMPARE(asked, haveCities ? std::vector<QComboBox*>{list} : std::vector<QComboBox*>{});
      if (!haveCities) continue;
      QCOMPARE(list->currentIndex(), -1);  // nothing chosen yet
      QCOMPARE(Text(d, pd::kLatitude), QStringLiteral("0.00.00"));
      // A city chosen before the list is complete.
      emit list->activated(0);
      QCOMPARE(Text(d, pd::kLatitude), QStringLiteral("32.46.36"));
    }
  }

  // Confirming (Enter or a click on "Ok") while CONTROL is held asks for the
  // Delta-T fit.
  void controlKey_data() {
    QTest::addColumn<bool>("click");
    QTest::addColumn<bool>("control");
    QTest::newRow("Enter") << false << false;
    QTest::newRow("CONTROL+Enter") << false << true;
    QTest::newRow("click") << true << false;
    QTest::newRow("CONTROL+click") << true << true;
  }

  void controlKey() {
    QFETCH(bool, click);
    QFETCH(bool, control);
    PlaceTransfer t{32.4636, -96.4749, !control};
    worldmap::NoCities none;
    PlaceDialog d(nullptr, t, none);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const Qt::KeyboardModifiers modifiers = control ? Qt::ControlModifier : Qt::NoModifier;
    if (click) {
      QTest::mouseClick(d.ControlAs<QAbstractButton>(app::kIdOk), Qt::LeftButton, modifiers);
    } else {
      QTest::keyClick(d.Control(pd::kLatitude), Qt::Key_Return, modifiers);
    }
    QCOMPARE(d.result(), static_cast<int>(QDialog::Accepted));
    QCOMPARE(t.controlHeld, control);
  }

  // Dallas, 8 April 2024: the eclipse chosen in the solar eclipse dialog,
  // its zone computed with what that dialog hands on, the place taken from
  // the city list of this dialog; both methods of the central phase.
  void dallas() {
    EclipseList list;
    SearchEclipses(2024, 2025, false, list);
    SolarEclipseTransfer solar;
    solar.date = {1, 4, 2024};
    solar.packedTime = 12.0;
    solar.stepMinutes = 0.2;
    // The dialog opens with the Delta-T the main window holds, that of its
    // clock's instant.
    solar.deltaTSeconds = astro::BuiltInDeltaT(astro::CenturiesFromDate(solar.date, 12.0));
    SolarEclipseDialog chooser(nullptr, solar, list, {});
    chooser.show();
    QCOMPARE(chooser.List()->currentItem()->text(), QStringLiteral("08.04.2024, ET:18.21, total"));
    Press(chooser, app::kIdOk);
    QCOMPARE(chooser.result(), static_cast<int>(QDialog::Accepted));
    const SolarEclipseChoice choice = ChoiceOf(solar);

    CentralLineList path;
    path.step = choice.stepMinutes;
    path.partialPhases = choice.partialPhases;
    SolarPathSetup setup;
    setup.routines.moon = FromLibraryEntry(Lunor().entry);
    astro::CalendarDate date = choice.date;
    double hours = choice.etHours;
    SilentProgress progress;
    QVERIFY(ComputeSolarPath(setup, date, hours, choice.deltaTHours, path, progress) > 0);

    PlaceTransfer place{0, 0, false};
    SomeCities cities;
    PlaceDialog d(nullptr, place, cities);
    d.show();
    auto* cityList = d.ControlAs<QComboBox>(pd::kCityList);
    cityList->setCurrentIndex(0);
    emit cityList->activated(0);
    Press(d, app::kIdOk);
    QCOMPARE(d.result(), static_cast<int>(QDialog::Accepted));
    const double lat = astro::FromPacked(place.latitude);
    const double lon = astro::FromPacked(place.longitude);
    QVERIFY(std::abs(lat - 32.7767) < 1.0 / 3600.0 && std::abs(lon + 96.7970) < 1.0 / 3600.0);

    for (int method = 0; method < 2; ++method) {
      LocalState state = MakeState();
      const DataWindowContent w = DataWindowContentOf(
          method == 0 ? PathCircumstances(state, path, lat, lon, choice.deltaTHours)
                      : OutlineCircumstances(state, path, lat, lon, choice.deltaTHours));
      const auto text = [&w](int id) { return w.texts.at(id); };
      QCOMPARE(text(dw::kDate), std::string("08.04.2024"));
      QCOMPARE(text(dw::kPhase), std::string("total"));
      QCOMPARE(w.phaseLevel, kPhaseLevelDeep);
      QVERIFY(SecondsApart(HoursOf(text(dw::kBegin)), Hms(17, 23, 30)) < 90.0);
      QVERIFY(SecondsApart(HoursOf(text(dw::kEnd)), Hms(20, 2, 30)) < 90.0);
      QVERIFY(SecondsApart(HoursOf(text(dw::kSecondContact)), Hms(18, 40, 43)) < 30.0);
      QVERIFY(SecondsApart(HoursOf(text(dw::kThirdContact)), Hms(18, 44, 34)) < 30.0);
      // Duration m.ss.
      const double duration = std::stod(text(dw::kDurationOrObscuration));
      const double minutes = std::floor(duration);
      const double seconds = minutes * 60.0 + std::round(100.0 * (duration - minutes));
      QVERIFY2(std::abs(seconds - 231.0) < 20.0, text(dw::kDurationOrObscuration).c_str());
    }
  }

  void picture() {
    PlaceTransfer t{32.4636, -96.4749, false};
    SomeCities cities;
    PlaceDialog d(nullptr, t, cities);
    RenderAndCheck(&d, QStringLiteral("dialog_15_place.png"));
  }
};

QTEST_MAIN(PlaceDialogTest)
#include "place_dialog_test.moc"
