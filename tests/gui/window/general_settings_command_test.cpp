// Command 125 on the main window: the general settings dialog opens from the
// menu; after "Ok" with a new Delta-T formula the window's Delta-T follows
// it at the current eclipse, and "Abbruch" changes nothing.

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/astro/delta_t.h"
#include "gui/dialogs/general_settings_dialog.h"
#include "platform/system.h"
#include "tests/gui/window/window_test_support.h"

using window_test::ProgramFolder;

class GeneralSettingsCommandTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { platform::InstallPlatformHooks(); }

  void formulaTakesEffectOnOk() {
    ProgramFolder folder;
    auto w = folder.Start();
    QVERIFY(w->Started());
    window_test::ChangeCentralLine(
        *w, [](eclipse::CentralLineList& l) { l.greatestT = 1.24; });  // 2024
    w->SetDeltaTHours(0.0);
    w->UpdateMenuEnabling();
    QVERIFY(w->Action(app::cmd::kAllgemeineEinstellungen)->isEnabled());

    // "Abbruch": nothing changes.
    window_test::WhenShown(QStringLiteral("dialog"),
                           [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    QVERIFY(w->Execute(app::cmd::kAllgemeineEinstellungen));
    QCOMPARE(w->DeltaTHours(), 0.0);

    // "Ok" with the formula 100 + t: Delta-T at T = 1.24 is 101.24 s.
    window_test::WhenShown(QStringLiteral("dialog"), [](QWidget* d) {
      auto* field = d->findChild<QLineEdit*>(QStringLiteral("control%1").arg(app::kIdDeltaTFormula));
      QVERIFY(field != nullptr);
      field->setText(QStringLiteral("100+t"));
      auto* ok = d->findChild<QPushButton*>(QStringLiteral("control%1").arg(app::kIdOk));
      QVERIFY(ok != nullptr);
      ok->click();
    });
    QVERIFY(w->Execute(app::cmd::kAllgemeineEinstellungen));
    QVERIFY(qAbs(w->DeltaTHours() * 3600.0 - 101.24) < 1e-6);
    QVERIFY(qAbs(app::DeltaTRuleOf(w->AppSettings())(1.24) - 101.24) < 1e-6);
  }
};

QTEST_MAIN(GeneralSettingsCommandTest)
#include "general_settings_command_test.moc"
