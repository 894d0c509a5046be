// The save dialog of the city report with its three options, the greying
// rule and the question before an existing file is replaced. With
// SELNARA_RENDER_DIR set, the dialog is written there as PNG.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <string>

#include "core/program/city_report.h"
#include "gui/dialogs/city_report_dialog.h"
#include "tests/platform/widgets/render_check.h"

using namespace app;

namespace {

// Finds a check box by its object name, "control" followed by the id. The result is null when the
// dialog has no such child, so callers must test it before use.
QCheckBox* Box(QFileDialog& dialog, int id) {
  return dialog.findChild<QCheckBox*>(QStringLiteral("control%1").arg(id));
}

}  // namespace

// Both dialog tests work through the whileOpen hook, which receives the live QFileDialog. Each
// hook ends in reject(), so Execute returns false.
class ResultDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    render_check::InstallGermanQtTexts();
    QVERIFY(dir_.isValid());
  }

  void reportDialogOptionsAndGreying() {
    QWidget owner;
    CityReportDialog dialog(&owner);
    // A failing QVERIFY inside the lambda only leaves the lambda, and a hook that is not called
    // checks nothing. This flag proves that it was entered.
    bool ran = false;
    dialog.whileOpen = [&](QFileDialog& d) {
      ran = true;
      QCOMPARE(d.windowTitle(), QStringLiteral("Finsternisdaten für Städte speichern"));
      QCOMPARE(d.nameFilters(), QStringList({QStringLiteral("Textdateien (*.TXT)"),
                                             QStringLiteral("Alle Dateien (*.*)")}));
      QCOMPARE(d.defaultSuffix(), QStringLiteral("txt"));
      QVERIFY(!d.testOption(QFileDialog::DontConfirmOverwrite));
      QCheckBox* html = Box(d, kIdReportHtml);
      QCheckBox* eclipse = Box(d, kIdReportOnlyEclipse);
      QCheckBox* central = Box(d, kIdReportOnlyCentral);
      QVERIFY(html && eclipse && central);
      QCOMPARE(html->text(), QStringLiteral("HTML-Tabelle erzeugen"));
      QCOMPARE(eclipse->text(), QStringLiteral("Nur Städte in Finsterniszone"));
      QCOMPARE(central->text(), QStringLiteral("Nur Städte in Zentralitätszone"));
      QVERIFY(!html->isChecked() && !eclipse->isChecked() && !central->isChecked());
      auto* buttons = d.findChild<QDialogButtonBox*>();
      QVERIFY(buttons != nullptr);
      bool help = false;
      for (QAbstractButton* b : buttons->buttons()) help = help || b->text() == "Hilfe";
      QVERIFY(help);

      // The options are read while the dialog is still open, so each click must update them at
      // once rather than on confirming.
      eclipse->click();
      QCOMPARE(dialog.options, kReportOnlyEclipse);
      central->click();
      QCOMPARE(dialog.options, kReportOnlyEclipse | kReportOnlyCentral);
      // "Nur Städte in Zentralitätszone" includes the wider restriction: the eclipse box is greyed
      // but stays ticked, and its bit stays set.
      QVERIFY(!eclipse->isEnabled());
      QVERIFY(eclipse->isChecked());
      html->click();
      QCOMPARE(dialog.options, kReportHtml | kReportOnlyEclipse | kReportOnlyCentral);
      render_check::Save(d.grab().toImage(), QStringLiteral("city_report_dialog.png"));
      // Unticking the central box frees the eclipse box again and removes only the central bit;
      // the tick set earlier survives.
      central->click();
      QVERIFY(eclipse->isEnabled());
      QCOMPARE(dialog.options, kReportHtml | kReportOnlyEclipse);
      d.reject();
    };
    std::string name = "*.txt";
    QVERIFY(!dialog.Execute(name));
    QVERIFY(ran);
  }

  // The report shares "*.TXT" with the city files: picking an existing file
  // asks first, and "Nein" keeps the dialog open.
  void reportDialogAsksBeforeReplacingAFile() {
    const QString existing = dir_.filePath(QStringLiteral("staedte.txt"));
    // The temporary stream is destroyed at the end of the statement, so the file is closed on disk
    // before the dialog looks for it.
    std::ofstream(existing.toStdString(), std::ios::binary) << "Wien;48.12 16.22\r\n";
    QWidget owner;
    CityReportDialog dialog(&owner);
    bool asked = false;
    bool stillOpen = false;
    dialog.whileOpen = [&](QFileDialog& d) {
      d.setDirectory(dir_.path());
      auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(edit != nullptr);
      edit->setText(QStringLiteral("staedte.txt"));
      // Queued before the key press, because Return opens a modal question whose own event loop
      // has to run this timer. Queued afterwards, nothing would answer the box.
      QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
            asked = true;
            box->button(QMessageBox::No)->click();
          }
        }
        // The second timer postpones the check to a later event loop pass, when "Nein" has been
        // dealt with. Its reject() then ends Execute.
        QTimer::singleShot(0, [&] {
          stillOpen = d.isVisible();
          d.reject();
        });
      });
      QTest::keyClick(edit, Qt::Key_Return);
    };
    std::string name = "*.txt";
    QVERIFY(!dialog.Execute(name));
    QVERIFY(asked);
    QVERIFY(stillOpen);
  }

 private:
  // Removes the directory and the file written into it when the test object is destroyed.
  QTemporaryDir dir_;
};

QTEST_MAIN(ResultDialogsTest)
#include "result_dialogs_test.moc"
