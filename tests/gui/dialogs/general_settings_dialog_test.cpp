// "Allgemeine Einstellungen": set-up from the settings record, the colour
// list and fields, the switches, OK and cancel.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "core/astro/delta_t.h"
#include "gui/dialogs/general_settings_dialog.h"
#include "platform/message_box.h"
#include "platform/widgets/input_fields.h"

using namespace app;

namespace {

QLineEdit* Edit(Dialog& d, int id) {
  return d.ControlAs<QLineEdit>(id);
}
QCheckBox* Box(Dialog& d, int id) {
  return d.ControlAs<QCheckBox>(id);
}
QComboBox* Combo(Dialog& d, int id) {
  return d.ControlAs<QComboBox>(id);
}

// Every field of the record, by the lines of the settings file and the
// members that have no key.
bool SameSettings(const Settings& a, const Settings& b) {
  // A member that has no line in the settings file must be compared here by hand. Otherwise a
  // change to it would slip past the refusal and cancel tests, which rely on this function.
  return SettingsFileLines(a) == SettingsFileLines(b) && a.colorDayNight == b.colorDayNight &&
         a.keepMapPicture == b.keepMapPicture;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Every slot builds its own record and
// dialog, so the tests share no state and none depends on another having run first.
class GeneralSettingsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void setupShowsTheRecord() {
    Settings settings;
    settings.AspectXY = 1.33333;
    settings.keepMapPicture = false;
    settings.NewCalcMethod = 1;
    settings.PreciseContacts = 1;
    // The formula pointer of a default record is null, so an object has to be created before it
    // can take a text.
    settings.DeltaTFormula = astro::CreateFormula();
    settings.DeltaTFormula->SetFormulaString("50+t");
    // The last argument is the full flag. With true the fields beyond colours and aspect can be
    // used as well; withoutTheFullFlagOnlyColoursAndAspect covers false.
    GeneralSettingsDialog d(nullptr, settings, true);
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Allgemeine Einstellungen"));
    QCOMPARE(d.HelpContext(), 1016u);

    QComboBox* list = Combo(d, kIdColourList);
    const QStringList names = {"Gradnetz",
                               "Ozean",
                               "Staatsgrenzen",
                               "Küstenlinien",
                               "Halbschatten",
                               "Finsternispfad",
                               "Nachtseite Erde",
                               "Tag/Nacht Grenze",
                               "Zentrallinie",
                               "Part. Grenzlinien",
                               "Rand der Totalitätszone",
                               "Rand Ringförmigkeitszone"};
    QCOMPARE(list->count(), 12);
    for (int i = 0; i < 12; ++i) QCOMPARE(list->itemText(i), names[i]);
    QCOMPARE(list->currentIndex(), 0);
    // Entry 0 of the colour list is selected at the start, so the three fields must already hold
    // its colour, without any selection by the user.
    QCOMPARE(Edit(d, kIdRed)->text(), QStringLiteral("240"));  // Color_Grid
    QCOMPARE(Edit(d, kIdGreen)->text(), QStringLiteral("240"));
    QCOMPARE(Edit(d, kIdBlue)->text(), QStringLiteral("240"));

    QComboBox* aspect = Combo(d, kIdAspect);
    QCOMPARE(aspect->count(), 5);
    // The list entry keeps five decimals while the edit line shows the record's 1.33333 with four,
    // so the two texts differ although they stand for the same ratio.
    QCOMPARE(aspect->itemText(1), QStringLiteral("1.33333"));
    QCOMPARE(aspect->currentText(), QStringLiteral("1.3333"));
    QCOMPARE(Edit(d, kIdCitySize)->text(), QStringLiteral(" 11"));  // width 3
    QCOMPARE(Edit(d, kIdDeltaTFormula)->text(), QStringLiteral("50+t"));
    QVERIFY(!Box(d, kIdKeepPicture)->isChecked());
    // Being enabled and being checked are separate here: with keepMapPicture false the box is
    // greyed, yet it still shows the record's value.
    QVERIFY(!Box(d, kIdSafeDraw)->isEnabled());
    QVERIFY(Box(d, kIdSafeDraw)->isChecked());
    QVERIFY(Box(d, kIdExactCalculation)->isChecked());
    QCOMPARE(Box(d, kIdPreciseContacts)->text(), QStringLiteral("Kontaktzeiten auf die Sekunde"));
    QVERIFY(Box(d, kIdPreciseContacts)->isChecked());

    // A click on 204 switches 107 on and off.
    Box(d, kIdKeepPicture)->click();
    QVERIFY(Box(d, kIdSafeDraw)->isEnabled());
    Box(d, kIdKeepPicture)->click();
    QVERIFY(!Box(d, kIdSafeDraw)->isEnabled());
  }

  // Changing the selection does two things in order: the typed numbers go into the working copy
  // under the entry being left, then the fields are loaded from the entry being entered. The test
  // drives both steps once with valid and once with invalid digits.
  void colourFieldsFollowTheList() {
    Settings settings;
    GeneralSettingsDialog d(nullptr, settings, true);
    d.show();
    Edit(d, kIdRed)->setText(QStringLiteral("10"));
    Combo(d, kIdColourList)->setCurrentIndex(1);  // Ozean
    // Only red was typed, so the stored colour combines the new 10 with the 240 and 240 already in
    // the other fields.
    QCOMPARE(d.WorkingCopy().Color_Grid, Rgb(10, 240, 240));
    QCOMPARE(Edit(d, kIdRed)->text(), QStringLiteral("150"));
    QCOMPARE(Edit(d, kIdGreen)->text(), QStringLiteral("200"));
    QCOMPARE(Edit(d, kIdBlue)->text(), QStringLiteral("250"));
    // Invalid digits are dropped silently when the selection changes.
    Edit(d, kIdGreen)->setText(QStringLiteral("300"));
    // A colour component ends at 255, so 300 makes the whole sample invalid, not just its green
    // part.
    QVERIFY(!d.Sample()->Valid());
    Combo(d, kIdColourList)->setCurrentIndex(7);  // Tag/Nacht Grenze, no settings key
    // The three fields are taken together or not at all: one bad component leaves the ocean colour
    // at 150, 200, 250.
    QCOMPARE(d.WorkingCopy().Color_Ocean, Rgb(150, 200, 250));
    QCOMPARE(Edit(d, kIdGreen)->text(), QStringLiteral("220"));
    QVERIFY(d.Sample()->Valid());
    QCOMPARE(d.Sample()->Colour(), Rgb(0, 220, 220));
    Edit(d, kIdBlue)->setText(QStringLiteral("12"));
    // The sample follows the fields as they are typed, with no change of selection in between.
    QCOMPARE(d.Sample()->Colour(), Rgb(0, 220, 12));
    // The settings record itself is untouched until OK.
    QCOMPARE(settings.Color_Grid, Rgb(240, 240, 240));
  }

  void colourSampleStandsBesideFieldB() {
    Settings settings;
    GeneralSettingsDialog d(nullptr, settings, true);
    d.show();
    // Positions and pixels are read below, so the window has to be shown and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QWidget* blue = d.Control(kIdBlue);
    // Both points are mapped into the dialog's coordinates, since positions inside two different
    // widgets cannot be compared directly. An x equal to the width lies just right of the field.
    const QPoint fieldTopRight = blue->mapTo(&d, QPoint(blue->width(), 0));
    // The gap belongs to the sample widget itself: its square starts kGap inside. The comparison
    // therefore holds only if the widget's left edge meets the right edge of the field.
    const QPoint square = d.Sample()->mapTo(&d, QPoint(ColourSample::kGap, 0));
    QCOMPARE(square, fieldTopRight + QPoint(ColourSample::kGap, 0));
    const QImage shot = d.grab().toImage();
    // The pixel is taken 5 to the right and 5 down, inside the square and not on its corner. 240,
    // 240, 240 is the colour of entry 0.
    QCOMPARE(shot.pixelColor(square + QPoint(5, 5)), QColor(240, 240, 240));
  }

  void okWritesTheWorkingCopy() {
    Settings settings;
    GeneralSettingsDialog d(nullptr, settings, true);
    d.show();
    // The list selection is not changed after typing, so OK itself has to collect the colour
    // fields of the current entry.
    Edit(d, kIdRed)->setText(QStringLiteral("1"));
    Edit(d, kIdGreen)->setText(QStringLiteral("2"));
    Edit(d, kIdBlue)->setText(QStringLiteral("3"));
    Edit(d, kIdCitySize)->setText(QStringLiteral("14"));
    Combo(d, kIdAspect)->setCurrentIndex(2);  // "1.5"
    Box(d, kIdExactCalculation)->setChecked(true);
    Box(d, kIdPreciseContacts)->setChecked(true);
    Box(d, kIdSafeDraw)->setChecked(false);
    Edit(d, kIdDeltaTFormula)->setText(QStringLiteral("100+t"));
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(settings.Color_Grid, Rgb(1, 2, 3));
    QCOMPARE(settings.CitySize, std::int16_t(14));
    QCOMPARE(settings.AspectXY, 1.5);
    QCOMPARE(settings.NewCalcMethod, std::uint16_t(1));
    QCOMPARE(settings.PreciseContacts, std::uint16_t(1));
    QVERIFY(!settings.SafeDraw);
    QVERIFY(settings.DeltaTFormula != nullptr);
    QCOMPARE(settings.DeltaTFormula->Text(), std::string("100+t"));
    QCOMPARE(settings.DeltaTFormula->VariableCount(), std::ptrdiff_t(1));
    // The new formula is in force for Delta-T.
    QCOMPARE(DeltaTRuleOf(settings)(2.0), 102.0);
  }

  void emptyFormulaRestoresTheBuiltInRule() {
    Settings settings;
    settings.DeltaTFormula = astro::CreateFormula();
    // The constant 7 makes a leftover formula easy to notice, because the rule would then return 7
    // for every argument.
    settings.DeltaTFormula->SetFormulaString("7");
    GeneralSettingsDialog d(nullptr, settings, true);
    d.show();
    Edit(d, kIdDeltaTFormula)->clear();
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // A null pointer, not an empty formula object, is what makes DeltaTRuleOf fall back to the
    // built-in rule.
    QVERIFY(settings.DeltaTFormula == nullptr);
    QCOMPARE(DeltaTRuleOf(settings)(0.0), astro::BuiltInDeltaT(0.0));
  }

  // Each round corrects the field refused before and then breaks another one, so every accept()
  // adds exactly one message. The recorder lives through all rounds, which is why the expected
  // count climbs from 1 to 3.
  void refusedFieldKeepsTheDialogOpen() {
    platform::MessageRecorder recorder;
    Settings settings;
    GeneralSettingsDialog d(nullptr, settings, true);
    d.show();
    Edit(d, kIdRed)->setText(QStringLiteral("9"));
    // 51 is the first whole number above the upper limit of 50.
    Edit(d, kIdCitySize)->setText(QStringLiteral("51"));
    d.accept();
    QVERIFY(d.isVisible());
    QCOMPARE(recorder.Records().size(), size_t(1));
    QCOMPARE(recorder.Records()[0].text, QStringLiteral("Die Zahl muß zwischen 2 und 50 liegen."));
    Edit(d, kIdCitySize)->setText(QStringLiteral("12"));
    Combo(d, kIdAspect)->setEditText(QStringLiteral("2.5"));
    d.accept();
    QCOMPARE(recorder.Records().size(), size_t(2));
    QCOMPARE(recorder.Records()[1].text,
             QStringLiteral("Die Zahl muß zwischen 0.5000 und 2.0000 liegen."));
    QCOMPARE(recorder.Records()[1].caption, QStringLiteral("Datenfehler"));
    // The ratio has to be valid again, or its own message would appear in place of the one about
    // the brackets.
    Combo(d, kIdAspect)->setEditText(QStringLiteral("1.6"));
    Edit(d, kIdDeltaTFormula)->setText(QStringLiteral("(t"));
    d.accept();
    QCOMPARE(recorder.Records().size(), size_t(3));
    QCOMPARE(recorder.Records()[2].text, QStringLiteral("Ungleiche Klammeranzahl !"));
    // By now red 9, city size 12 and ratio 1.6 are all acceptable, yet none may reach the record
    // while the formula is refused.
    QVERIFY(SameSettings(settings, Settings()));  // nothing written while refused
    d.reject();
    QVERIFY(SameSettings(settings, Settings()));
  }

  void cancelLeavesTheSettings() {
    Settings settings;
    GeneralSettingsDialog d(nullptr, settings, true);
    d.show();
    Edit(d, kIdRed)->setText(QStringLiteral("1"));
    Edit(d, kIdCitySize)->setText(QStringLiteral("30"));
    Edit(d, kIdDeltaTFormula)->setText(QStringLiteral("t"));
    d.reject();
    QVERIFY(SameSettings(settings, Settings()));
    // SameSettings works on text lines and two members, so the pointer itself is checked
    // separately.
    QVERIFY(settings.DeltaTFormula == nullptr);
  }

  void withoutTheFullFlagOnlyColoursAndAspect() {
    Settings settings;
    // The field accepts 2 to 50. As it is disabled in this mode, the user could not correct the
    // 60, so OK must neither refuse it nor overwrite it.
    settings.CitySize = 60;  // outside the field's range, as a settings file may give it
    GeneralSettingsDialog d(nullptr, settings, false);
    d.show();
    for (int id : {int(kIdKeepPicture), int(kIdCitySize), int(kIdDeltaTFormula),
                   int(kIdExactCalculation), int(kIdPreciseContacts), int(kIdSafeDraw)}) {
      // The id is printed on failure, because the loop would otherwise not tell which control was
      // enabled.
      QVERIFY2(!d.Control(id)->isEnabled(), qPrintable(QString::number(id)));
    }
    for (int id : {int(kIdColourList), int(kIdRed), int(kIdGreen), int(kIdBlue), int(kIdAspect)}) {
      QVERIFY(d.Control(id)->isEnabled());
    }
    platform::MessageRecorder recorder;
    Edit(d, kIdBlue)->setText(QStringLiteral("0"));
    Combo(d, kIdAspect)->setEditText(QStringLiteral("1.25"));
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(recorder.Records().empty());
    QCOMPARE(settings.CitySize, std::int16_t(60));
    // Only blue was typed, so red and green keep their 240.
    QCOMPARE(settings.Color_Grid, Rgb(240, 240, 0));
    QCOMPARE(settings.AspectXY, 1.25);
  }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(GeneralSettingsDialogTest)
#include "general_settings_dialog_test.moc"
