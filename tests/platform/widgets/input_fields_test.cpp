// The validated input fields in a dialog: what OK does with typed texts
// (accepted, or refused with which message, focus and selection), and the
// transfers between the fields and the transfer record.
#include <QtTest>

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "platform/message_box.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/input_fields.h"
#include "platform/widgets/keyed_combo_box.h"

using namespace app;

namespace {

// A record with a member for every kind of field.
struct Record {
  std::int32_t integer = 0;
  double real = 0.0;
  astro::CalendarDate date{1, 1, 2000};
  double packed = 0.0;
  std::int16_t key = 0;
};

// A shown dialog holding one field of the named kind, bound to the record.
struct Harness {
  std::unique_ptr<Dialog> dialog;
  QWidget* field = nullptr;
  QLineEdit* edit = nullptr;
  Record record;

  explicit Harness(const QString& kind)
      : dialog(std::make_unique<Dialog>(nullptr, QStringLiteral("Test"))) {
    auto* layout = new QVBoxLayout(dialog.get());
    if (kind == "integer 2..50") {
      auto* f = dialog->AddControl(new IntegerField(104, 3, 2, 50, dialog.get()));
      f->Bind(&record.integer);
      field = f;
      edit = f;
    } else if (kind == "integer combo -999..999") {
      auto* f = dialog->AddControl(new IntegerComboField(213, 4, -999, 999, dialog.get()));
      f->Bind(&record.integer);
      field = f;
      edit = f->lineEdit();
    } else if (kind == "real 0.01..10") {
      auto* f = dialog->AddControl(new RealField(213, 6, 2, 0.01, 10.0, dialog.get()));
      f->Bind(&record.real);
      field = f;
      edit = f;
    } else if (kind == "real combo 0.5..2") {
      auto* f = dialog->AddControl(new RealComboField(108, 6, 4, 0.5, 2.0, dialog.get()));
      f->Bind(&record.real);
      field = f;
      edit = f->lineEdit();
    } else if (kind == "date") {
      auto* f = dialog->AddControl(new DateField(211, dialog.get()));
      f->Bind(&record.date);
      field = f;
      edit = f;
    } else if (kind == "time") {
      auto* f = dialog->AddControl(new TimeField(212, dialog.get()));
      f->Bind(&record.packed);
      field = f;
      edit = f;
    } else if (kind == "angle") {
      auto* f = dialog->AddControl(new AngleField(202, 10, dialog.get()));
      f->Bind(&record.packed);
      field = f;
      edit = f;
    } else if (kind == "formula") {
      auto* f = dialog->AddControl(new FormulaField(105, dialog.get()));
      field = f;
      edit = f;
    }
    layout->addWidget(field);
    layout->addWidget(new QLineEdit(dialog.get()));  // somewhere else for the focus to be
    dialog->show();
  }
};

}  // namespace

class InputFieldsTest : public QObject {
  Q_OBJECT

 private slots:
  void okChecksTheText_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");  // null: refused without a message
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("selected");

    const QString none;
    const QString dataError = QStringLiteral("Datenfehler");
    const QString fehler = QStringLiteral("Fehler");  // the box without a caption of its own
    const QString intRange = QStringLiteral("Die Zahl muß zwischen 2 und 50 liegen.");
    QTest::newRow("integer in range") << "integer 2..50"
                                      << "50" << true << none << none << none;
    QTest::newRow("integer with leading blank") << "integer 2..50"
                                                << " 11" << true << none << none << none;
    QTest::newRow("integer above") << "integer 2..50"
                                   << "51" << false << intRange << fehler << "51";
    QTest::newRow("integer letters") << "integer 2..50"
                                     << "abc" << false << intRange << fehler << "abc";
    QTest::newRow("integer empty") << "integer 2..50"
                                   << "" << false << intRange << fehler << "";
    QTest::newRow("integer trailing junk") << "integer 2..50"
                                           << "12x" << false << intRange << fehler << "12x";

    QTest::newRow("integer combo above")
        << "integer combo -999..999"
        << "1000" << false << QStringLiteral("Die Zahl muß zwischen -999 und  999 liegen.")
        << dataError << "1000";
    QTest::newRow("integer combo ok") << "integer combo -999..999"
                                      << "-5" << true << none << none << none;

    // Six decimals right-aligned in eleven characters: blanks after "zwischen " and "und ".
    QTest::newRow("real above") << "real 0.01..10"
                                << "20" << false
                                << QStringLiteral(
                                       "Die Zahl muß zwischen    0.010000 und   10.000000 liegen.")
                                << dataError << "20";
    QTest::newRow("real exponent") << "real 0.01..10"
                                   << "2.5e0" << true << none << none << none;
    QTest::newRow("real not a number")
        << "real 0.01..10"
        << "1,5" << false
        << QStringLiteral("Die Zahl muß zwischen    0.010000 und   10.000000 liegen.") << dataError
        << "1,5";
    QTest::newRow("real combo above")
        << "real combo 0.5..2"
        << "3" << false << QStringLiteral("Die Zahl muß zwischen 0.5000 und 2.0000 liegen.")
        << dataError << "3";

    QTest::newRow("date leap 2000") << "date"
                                    << "29.02.2000" << true << none << none << none;
    QTest::newRow("date 1900 no leap")
        << "date"
        << "29.02.1900" << false << QStringLiteral("Datum nicht korrekt: 29.02.1900") << dataError
        << "29.02.1900";
    QTest::newRow("date julian 1500") << "date"
                                      << "29.02.1500" << true << none << none << none;
    QTest::newRow("date 31 April")
        << "date"
        << "31.04.2001" << false << QStringLiteral("Datum nicht korrekt: 31.04.2001") << dataError
        << "31.04.2001";
    QTest::newRow("date day 0") << "date"
                                << "0.1.2000" << false
                                << QStringLiteral("Datum nicht korrekt: 00.01.2000") << dataError
                                << "0.1.2000";
    QTest::newRow("date negative year") << "date"
                                        << "28.05.-584" << true << none << none << none;

    QTest::newRow("time 23.59.59") << "time"
                                   << "23.59.59" << true << none << none << none;
    QTest::newRow("time 24.00") << "time"
                                << "24.00" << false << none << none << "24.00";
    QTest::newRow("time 12.60") << "time"
                                << "12.60" << false << none << none << "12.60";
    QTest::newRow("time seconds 60") << "time"
                                     << "12.30.60" << false << none << none << "12.30.60";
    QTest::newRow("time negative") << "time"
                                   << "-1.00" << false << none << none << "-1.00";

    QTest::newRow("angle 48.60") << "angle"
                                 << "48.60" << false << QStringLiteral("Ungültiger Wert: 48.60")
                                 << dataError << "48.60";
    QTest::newRow("angle -48.60 shows a blank")
        << "angle"
        << "-48.60" << false << QStringLiteral("Ungültiger Wert:  48.60") << dataError << "-48.60";
    QTest::newRow("angle -48.59") << "angle"
                                  << "-48.59" << true << none << none << none;

    QTest::newRow("formula open bracket")
        << "formula"
        << "(t*2" << false << QStringLiteral("Ungleiche Klammeranzahl !") << fehler << "(t*2";
    QTest::newRow("formula blank makes a name")
        << "formula"
        << "3 * t" << false << QStringLiteral("Ungültige Variable (nur \"t\" ist gültig) !")
        << fehler << "3 ";
    QTest::newRow("formula name with umlaut")
        << "formula"
        << "äb*t" << false << QStringLiteral("Ungültige Variable (nur \"t\" ist gültig) !")
        << fehler << "äb";
    QTest::newRow("formula syntax")
        << "formula"
        << "2t" << false << QStringLiteral("Ungültige Delta-T Funktion !") << fehler << "2";
    QTest::newRow("formula ok") << "formula"
                                << "3*t+sqr(t)" << true << none << none << none;
    QTest::newRow("formula empty") << "formula"
                                   << "" << true << none << none << none;
  }
  void okChecksTheText() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    QFETCH(QString, selected);

    platform::MessageRecorder recorder;
    Harness h(kind);
    h.edit->setText(text);
    h.dialog->findChildren<QLineEdit*>().last()->setFocus();
    h.dialog->accept();

    QCOMPARE(h.dialog->result() == QDialog::Accepted, accepted);
    QCOMPARE(h.dialog->isVisible(), !accepted);
    if (accepted) {
      QVERIFY(recorder.Records().empty());
      return;
    }
    if (message.isNull()) {
      QVERIFY(recorder.Records().empty());
    } else {
      QCOMPARE(recorder.Records().size(), size_t(1));
      const platform::MessageRecord& r = recorder.Records().front();
      QCOMPARE(r.text, message);
      QCOMPARE(r.caption, caption);
      QCOMPARE(r.owner, h.field);
      const unsigned icon = kind == "formula" ? 0u : platform::MB_ICONEXCLAMATION;
      QCOMPARE(r.flags, platform::MB_OK | icon);
    }
    QCOMPARE(h.edit->selectedText(), selected);
    // The dialog's focus widget (the window itself is not active offscreen).
    QWidget* focus = h.dialog->focusWidget();
    QVERIFY(focus == h.field || focus == h.edit);
  }

  void hiddenOrDisabledFieldsAcceptAnyText() {
    platform::MessageRecorder recorder;
    for (const char* kind : {"integer 2..50", "real 0.01..10"}) {
      Harness h(QString::fromLatin1(kind));
      h.edit->setText(QStringLiteral("xyz"));
      h.field->hide();
      h.record.integer = 5;
      h.record.real = 5.0;
      h.dialog->accept();
      QCOMPARE(h.dialog->result(), int(QDialog::Accepted));
      // The get transfer reads what it can: 0 for an unreadable number.
      QCOMPARE(h.record.integer + h.record.real, 5.0);
    }
    for (const char* kind : {"real combo 0.5..2", "angle"}) {
      Harness h(QString::fromLatin1(kind));
      h.edit->setText(QStringLiteral("48.99"));
      h.field->setEnabled(false);
      h.dialog->accept();
      QCOMPARE(h.dialog->result(), int(QDialog::Accepted));
    }
    QVERIFY(recorder.Records().empty());
  }

  void refusalStopsAtTheFirstFieldInCreationOrder() {
    platform::MessageRecorder recorder;
    Dialog dialog(nullptr, QStringLiteral("Test"));
    std::int32_t a = 7, b = 8;
    auto* first = dialog.AddControl(new IntegerField(221, 5, -4000, 9999, &dialog));
    auto* second = dialog.AddControl(new IntegerField(222, 4, 5, 2000, &dialog));
    first->Bind(&a);
    second->Bind(&b);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(first);
    layout->addWidget(second);
    dialog.show();
    QCOMPARE(first->text(), QStringLiteral("7"));  // set-up transferred the record
    first->setText(QStringLiteral("10000"));
    second->setText(QStringLiteral("1"));
    dialog.accept();
    QCOMPARE(recorder.Records().size(), size_t(1));
    QCOMPARE(recorder.Records()[0].text,
             QStringLiteral("Die Zahl muß zwischen -4000 und 9999 liegen."));
    QCOMPARE(a, 7);  // nothing transferred while a field refuses
    QCOMPARE(b, 8);
    first->setText(QStringLiteral("1999"));
    second->setText(QStringLiteral("50"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(a, 1999);
    QCOMPARE(b, 50);
  }

  void enterTakesThePathOfOk() {
    platform::MessageRecorder recorder;
    Harness h(QStringLiteral("integer 2..50"));
    for (QPushButton* b : {h.dialog->AddButton(kIdOk, QStringLiteral("Ok")),
                           h.dialog->AddButton(kIdCancel, QStringLiteral("Abbruch"))}) {
      h.dialog->layout()->addWidget(b);
      b->show();
    }
    h.edit->setText(QStringLiteral("99"));
    QTest::keyClick(h.edit, Qt::Key_Return);
    QCOMPARE(recorder.Records().size(), size_t(1));
    QVERIFY(h.dialog->isVisible());
    h.edit->setText(QStringLiteral("9"));
    QTest::keyClick(h.edit, Qt::Key_Enter);
    QCOMPARE(h.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(h.record.integer, 9);
  }

  void cancelTransfersNothing() {
    Harness h(QStringLiteral("integer 2..50"));
    h.edit->setText(QStringLiteral("12"));
    QTest::keyClick(h.edit, Qt::Key_Escape);
    QCOMPARE(h.dialog->result(), int(QDialog::Rejected));
    QVERIFY(!h.dialog->isVisible());
    QCOMPARE(h.record.integer, 0);
  }

  void transfersBothWays() {
    {
      Harness h(QStringLiteral("integer combo -999..999"));
      h.record.integer = 7;
      auto* f = h.dialog->ControlAs<IntegerComboField>(213);
      f->TransferToControl();
      QCOMPARE(f->currentText(), QStringLiteral("7"));  // blanks of the width removed
    }
    struct Case {
      const char* kind;
      std::function<void(Record&)> set;
      const char* shown;
      const char* typed;
      std::function<bool(const Record&)> got;
    };
    const Case cases[] = {
        {"integer 2..50", [](Record& r) { r.integer = 42; }, "42", "17",
         [](const Record& r) { return r.integer == 17; }},
        {"real 0.01..10", [](Record& r) { r.real = 2.5; }, "2.50", "0.125",
         [](const Record& r) { return r.real == 0.125; }},
        {"real combo 0.5..2", [](Record& r) { r.real = 1.33333; }, "1.3333", "1.5",
         [](const Record& r) { return r.real == 1.5; }},
        {"date",
         [](Record& r) {
           r.date = {5, 3, 1999};
         },
         "05.03.1999", "3.4.-500",
         [](const Record& r) {
           return r.date == astro::CalendarDate{3, 4, -500};
         }},
        {"time", [](Record& r) { r.packed = 9.0507; }, "09.05.07", "12.30.15",
         [](const Record& r) { return std::abs(r.packed - 12.3015) < 1e-12; }},
        {"angle", [](Record& r) { r.packed = -48.1230; }, "-48.12.30", "-48.59",
         [](const Record& r) { return std::abs(r.packed + 48.59) < 1e-12; }},
    };
    for (const Case& c : cases) {
      Harness h(QString::fromLatin1(c.kind));
      c.set(h.record);
      auto* control = dynamic_cast<DialogControl*>(h.field);
      control->TransferToControl();
      QCOMPARE(h.edit->text(), QString::fromUtf8(c.shown));
      h.edit->setText(QString::fromUtf8(c.typed));
      control->TransferFromControl();
      QVERIFY2(c.got(h.record), c.kind);
    }
  }

  void integerValueIsZeroForUnacceptableVisibleText() {
    Harness h(QStringLiteral("integer 2..50"));
    auto* f = static_cast<IntegerField*>(h.field);
    f->setText(QStringLiteral("25"));
    QCOMPARE(f->Value(), 25);
    f->setText(QStringLiteral("51"));
    QCOMPARE(f->Value(), 0);
    f->hide();
    QCOMPARE(f->Value(), 51);
  }

  void keyedComboBox() {
    Dialog dialog(nullptr, QStringLiteral("Test"));
    auto* combo = dialog.AddControl(new KeyedComboBox(282, 31, true, &dialog));
    combo->AddItem("Erdkarte", 0);
    combo->AddItem("Globus", 1);
    combo->AddItem("Lambert", 5);
    combo->AddItem("Lambert", 6);  // a second entry with the same text: the first wins
    std::int16_t key = 5;
    combo->Bind(&key);
    dialog.EnsureSetup();
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->currentText(), QStringLiteral("Lambert"));
    combo->setEditText(QStringLiteral("Globus"));
    QCOMPARE(combo->KeyOfText(), std::int16_t(1));
    combo->setEditText(QStringLiteral("globus"));  // case-sensitive
    QCOMPARE(combo->KeyOfText(), std::int16_t(-1));
    combo->setEditText(QStringLiteral("Mercator"));
    combo->TransferFromControl();
    QCOMPARE(key, std::int16_t(-1));
    QCOMPARE(combo->SelectKey(9), -1);
    QCOMPARE(combo->currentText(), QStringLiteral("Mercator"));  // unchanged
    QCOMPARE(combo->SelectKey(6), 0);
    combo->TransferFromControl();
    QCOMPARE(key, std::int16_t(5));
    // Entries added after set-up join the list.
    combo->AddItem("Mollweide", 7);
    QCOMPARE(combo->count(), 5);
  }

  void keyedComboBoxAsAChildWindow() {
    QWidget window;
    KeyedComboBox list(&window, 505, 55, 0, 135, 20, 31, false);
    list.AddItem("Erde", 0);
    list.AddItem("Mond", 1);
    QCOMPARE(list.count(), 0);  // filled at set-up
    list.SetupControl();
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.pos(), QPoint(55, 0));
    QCOMPARE(list.SelectKey(1), 0);
    QCOMPARE(list.currentText(), QStringLiteral("Mond"));
    QCOMPARE(list.KeyOfText(), std::int16_t(1));
  }

  void readersOfWholeNumbers() {
    QCOMPARE(ReadWholeInteger(QStringLiteral("-2147483648")),
             std::optional<std::int32_t>(INT32_MIN));
    QCOMPARE(ReadWholeInteger(QStringLiteral("2147483648")), std::optional<std::int32_t>());
    QCOMPARE(ReadWholeInteger(QStringLiteral("+12")), std::optional<std::int32_t>(12));
    QCOMPARE(ReadWholeInteger(QStringLiteral("1 2")), std::optional<std::int32_t>());
    QCOMPARE(ReadWholeReal(QStringLiteral("-1.5E-3")), std::optional<double>(-0.0015));
    QCOMPARE(ReadWholeReal(QStringLiteral(".5")), std::optional<double>(0.5));
    QCOMPARE(ReadWholeReal(QStringLiteral("inf")), std::optional<double>());
    QCOMPARE(ReadWholeReal(QStringLiteral("1e999")), std::optional<double>());
    QCOMPARE(ReadWholeReal(QStringLiteral("1.5 ")), std::optional<double>());
  }
};

QTEST_MAIN(InputFieldsTest)
#include "input_fields_test.moc"
