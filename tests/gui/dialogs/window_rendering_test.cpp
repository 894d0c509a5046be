// Renders the general settings dialog and a status line offscreen and
// checks that every text is shown completely. With SELNARA_RENDER_DIR set,
// the pictures are also written there as PNG files to be looked at.
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>

#include "gui/dialogs/general_settings_dialog.h"
#include "platform/widgets/status_window.h"
#include "tests/platform/widgets/render_check.h"

using namespace app;

using render_check::CheckNothingCutOff;
using render_check::Save;

class WindowRenderingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    static QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QApplication::installTranslator(&qtTranslator);
    }
  }

  void generalSettingsDialog() {
    Settings settings;
    settings.AspectXY = 1.33333;
    settings.DeltaTFormula = astro::CreateFormula();
    settings.DeltaTFormula->SetFormulaString("-15+32*sqr((t+1.2)/1.0)");
    GeneralSettingsDialog d(nullptr, settings, true);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.adjustSize();
    CheckNothingCutOff(&d);
    // The combo boxes show their longest entries whole.
    auto* list = d.ControlAs<QComboBox>(kIdColourList);
    for (int i = 0; i < list->count(); ++i) {
      QVERIFY2(list->width() >= list->fontMetrics().horizontalAdvance(list->itemText(i)) + 20,
               qPrintable(list->itemText(i)));
    }
    list->setCurrentIndex(1);  // "Ozean": a colour sample that stands out
    Save(d.grab().toImage(), QStringLiteral("general_settings_dialog.png"));
    GeneralSettingsDialog reduced(nullptr, settings, false);
    reduced.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reduced));
    Save(reduced.grab().toImage(), QStringLiteral("general_settings_dialog_reduced.png"));
  }

  void statusWindow() {
    QWidget parent;
    parent.resize(460, 60);
    StatusWindow top(&parent, 63, 10, 320, 0, 12);
    StatusWindow bottom(&parent, 20, 10, 100, 0, 12);
    bottom.move(10, 30);
    top.SetText(QStringLiteral("Sonnenfinsternis:12.08.2026 max. Dauer 01.54"));
    bottom.SetText(QStringLiteral("Überlingen"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The text fits the line's height: the font's cell inside the border.
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::Canvas measure(&scratch);
    measure.SelectFont(platform::Font{-top.FontHeight(), 0, false, false, {}});
    QVERIFY(measure.GetTextMetrics().height <= top.height() - 2);
    Save(parent.grab().toImage(), QStringLiteral("status_windows.png"));
    Save(top.Render().scaled(top.width() * 3, top.height() * 3),
         QStringLiteral("status_window_x3.png"));
  }
};

QTEST_MAIN(WindowRenderingTest)
#include "window_rendering_test.moc"
