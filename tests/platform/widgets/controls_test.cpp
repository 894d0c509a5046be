// The file dialog wrapper, the help dialog, the picture button and the
// status line window.
#include <QtTest>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/widgets/bitmap_button.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/file_dialog.h"
#include "platform/widgets/status_window.h"

using namespace app;

namespace {

void SendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButtons held) {
  const Qt::MouseButton button = (type == QEvent::MouseMove) ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// Answers the next modal file dialog: types a name and accepts, or cancels.
void AnswerFileDialog(const QString& name) {
  QTimer::singleShot(0, [name] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    if (name.isEmpty()) {
      dialog->reject();
    } else {
      dialog->selectFile(name);
      static_cast<QDialog*>(dialog)->accept();
    }
  });
}

int InkPixels(const QImage& img, QRgb background) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) != background) ? 1 : 0;
  }
  return n;
}

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void filterIndexFollowsTheUsedLength() {
    FileDialog none(nullptr);
    QCOMPARE(none.FilterIndex(), 0);
    QVERIFY(none.NameFilters().isEmpty());
    FileDialog one(nullptr);
    one.AddFilter(QStringLiteral("Alle Dateien"), QStringLiteral("*.*"));
    QCOMPARE(one.FilterUsedLength(), size_t(12 + 1 + 3 + 1));
    QCOMPARE(one.FilterIndex(), 1);
    QCOMPARE(one.NameFilters(), QStringList{QStringLiteral("Alle Dateien (*.*)")});
  }

  void filterBufferGrowsByDoubling() {
    FileDialog d(nullptr);
    QCOMPARE(d.FilterCapacity(), size_t(128));
    QStringList expected;
    for (int i = 0; i < 12; ++i) {
      const QString description = QStringLiteral("Textdateien Nr. %1").arg(i);
      d.AddFilter(description, QStringLiteral("*.T%1;*.X%1").arg(i));
      expected << description + QStringLiteral(" (*.T%1 *.X%1)").arg(i);
      QVERIFY(d.FilterUsedLength() < d.FilterCapacity());  // room for the closing zero
    }
    QCOMPARE(d.FilterCapacity(), size_t(512));
    QCOMPARE(d.NameFilters(), expected);
  }

  void failuresAreReportedByName_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("2") << 2 << QStringLiteral("Common DialogError = CDERR_INITIALIZATION");
    QTest::newRow("9") << 9 << QStringLiteral("Common DialogError = CDERR_MEMALLOCFAILURE");
    QTest::newRow("other") << 12291 << QStringLiteral("Common DialogError = 12291");
  }
  void failuresAreReportedByName() {
    QFETCH(int, code);
    QFETCH(QString, text);
    platform::MessageRecorder recorder;
    QWidget owner;
    FileDialog d(&owner);
    d.ReportError(code);
    QCOMPARE(recorder.Records().size(), size_t(1));
    QCOMPARE(recorder.Records()[0].text, text);
    QCOMPARE(recorder.Records()[0].caption, QStringLiteral("Error"));
    QCOMPARE(recorder.Records()[0].owner, &owner);
    QCOMPARE(recorder.Records()[0].flags, platform::MB_OK);
  }

  void executeReturnsTheChosenFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FileDialog d(nullptr);
    d.AddFilter(QStringLiteral("Textdateien"), QStringLiteral("*.TXT"));
    d.defaultExtension = QStringLiteral("txt");
    d.initialDirectory = dir.path();
    std::string name = "*.txt";
    AnswerFileDialog(dir.path() + QStringLiteral("/staedte"));
    QVERIFY(d.Execute(name));
    QCOMPARE(QString::fromStdString(name), dir.path() + QStringLiteral("/staedte.txt"));
    // A long path is returned whole.
    const QString deep =
        dir.path() + QStringLiteral("/ein/sehr/langer/pfad/zu/einer/datei/mit/vielen/ordnern");
    QVERIFY(QDir().mkpath(deep));
    AnswerFileDialog(deep + QStringLiteral("/finsternisse.txt"));
    QVERIFY(d.Execute(name));
    QCOMPARE(QString::fromStdString(name), deep + QStringLiteral("/finsternisse.txt"));
    AnswerFileDialog(QString());
    std::string kept = "alt.txt";
    QVERIFY(!d.Execute(kept));
    QCOMPARE(kept, std::string("alt.txt"));
  }

  void helpFileDialogHasAHelpButton() {
    HelpFileDialog d(nullptr);
    QVERIFY(d.flags & OFN_SHOWHELP);
    QVERIFY(d.flags & OFN_ENABLEHOOK);
    d.helpContext = 1019;
    std::string name;
    std::uint32_t shown = 0;
    QTimer::singleShot(0, [&shown] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      QPushButton* help = nullptr;
      for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Hilfe")) help = b;
      }
      QVERIFY(help != nullptr);
      help->click();
      QVERIFY(platform::ActiveHelpWindow() != nullptr);
      QCOMPARE(platform::ActiveHelpWindow()->parentWidget(),
               dialog);  // usable while the dialog runs
      shown = platform::ActiveHelpWindow()->Context();
      dialog->reject();
    });
    QVERIFY(!d.Execute(name));
    QCOMPARE(shown, 1019u);
  }

  void helpDialogButtonOpensItsContext() {
    HelpDialog d(nullptr, QStringLiteral("Suche Finsternisse"), 1007);
    QPushButton* help = d.AddButton(kIdHelp, QStringLiteral("Hilfe"));
    QCOMPARE(d.Control(kIdHelp), help);
    help->click();
    QVERIFY(platform::ActiveHelpWindow() != nullptr);
    QCOMPARE(platform::ActiveHelpWindow()->Context(), 1007u);
    QVERIFY(d.result() != QDialog::Accepted);
    platform::CloseHelp();
  }

  void bitmapButtonClickAndDrag() {
    QWidget parent;
    parent.resize(100, 100);
    auto* button = new BitmapButton(&parent, 505, 20, 30, 16, 16, QStringLiteral("CPREV"),
                                    QStringLiteral("CPREV1"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy commands(button, &BitmapButton::Command);

    // A plain click.
    SendMouse(button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    QVERIFY(button->Pressed());
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.at(0).at(0).toInt(), 505);
    QCOMPARE(commands.at(0).at(1).toInt(), 0);

    // Pressed, dragged out and released outside: nothing.
    SendMouse(button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    SendMouse(button, QEvent::MouseMove, QPoint(40, 5), Qt::LeftButton);
    QVERIFY(!button->Pressed());
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(40, 5), Qt::NoButton);
    QCOMPARE(commands.count(), 1);

    // Dragged out and back in: pressed again, and the release sends.
    SendMouse(button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    SendMouse(button, QEvent::MouseMove, QPoint(-10, 5), Qt::LeftButton);
    QVERIFY(!button->Pressed());
    SendMouse(button, QEvent::MouseMove, QPoint(16, 16),
              Qt::LeftButton);  // the edge counts as inside
    QVERIFY(button->Pressed());
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(16, 16), Qt::NoButton);
    QCOMPARE(commands.count(), 2);
    QVERIFY(!button->Pressed());
  }

  void bitmapButtonShowsItsTwoPictures() {
    for (const char* name : {"CPREV", "CPREV1", "CNEXT", "CNEXT1"}) {
      const QImage img = platform::LoadBitmap(QString::fromLatin1(name).toLower());
      QVERIFY2(!img.isNull(), name);
      QCOMPARE(img.size(), QSize(16, 16));
    }
    QWidget parent;
    auto* button = new BitmapButton(&parent, 506, 0, 0, 16, 16, QStringLiteral("CNEXT"),
                                    QStringLiteral("CNEXT1"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const QImage normal =
        platform::LoadBitmap(QStringLiteral("CNEXT")).convertToFormat(QImage::Format_RGB32);
    const QImage pressed =
        platform::LoadBitmap(QStringLiteral("CNEXT1")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(normal != pressed);
    QCOMPARE(button->grab().toImage().convertToFormat(QImage::Format_RGB32), normal);
    SendMouse(button, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton);
    QCOMPARE(button->grab().toImage().convertToFormat(QImage::Format_RGB32), pressed);
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::NoButton);
  }

  void statusWindowCutsTextToItsCapacity() {
    QWidget parent;
    StatusWindow status(&parent, 20, 7, 200, 0, 12);
    QCOMPARE(status.Text(), QString());
    status.SetText(QStringLiteral("abcdefghijklmnopqrstuvwxy"));  // 25 characters
    QCOMPARE(status.Text(), QStringLiteral("abcdefghijklmnopqrs"));
    status.SetText(QStringLiteral("Größte Dauer"));
    QCOMPARE(status.Text(), QStringLiteral("Größte Dauer"));
    QCOMPARE(status.geometry().topLeft(), QPoint(7, 0));
  }

  void statusWindowFontAndHeight() {
    QCOMPARE(StatusWindow::FontHeightFor(96, 12), 11);  // trunc of 11.2
    QCOMPARE(StatusWindow::FontHeightFor(120, 12), 14);
    platform::SystemMetrics fixed = platform::SystemMetrics::Current();
    fixed.logPixelsY = 96;
    fixed.hScrollHeight = 17;
    platform::SystemMetrics::Override(fixed);
    QWidget parent;
    StatusWindow automatic(&parent, 63, 0, 320, 0, 12);
    StatusWindow given(&parent, 63, 0, 320, 25, 12);
    platform::SystemMetrics::ClearOverride();
    QCOMPARE(automatic.FontHeight(), 11);
    QCOMPARE(automatic.height(), 17);
    QCOMPARE(given.height(), 25);
    // A scroll bar slimmer than the text: the text's cell sets the height.
    fixed.hScrollHeight = 8;
    platform::SystemMetrics::Override(fixed);
    StatusWindow slim(&parent, 63, 0, 320, 0, 12);
    platform::SystemMetrics::ClearOverride();
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::Canvas measure(&scratch);
    measure.SelectFont(platform::Font{-11, 0, false, false, {}});
    QCOMPARE(slim.height(), measure.GetTextMetrics().height + 2);
  }

  void statusWindowPaintsTextInsideItsBorder() {
    QWidget parent;
    StatusWindow status(&parent, 63, 0, 120, 20, 12);
    const QImage empty = status.Render();
    const QRgb face = empty.pixel(10, 10);
    QCOMPARE(empty.pixel(0, 0), qRgb(0, 0, 0));  // the border
    QCOMPARE(empty.pixel(119, 19), qRgb(0, 0, 0));
    // An empty text shows nothing but the background inside the border.
    QCOMPARE(InkPixels(empty.copy(1, 1, 118, 18), face), 0);
    status.SetText(QStringLiteral("12.08.2026 Totale Sonnenfinsternis über Spanien"));
    const QImage full = status.Render();
    const QImage inside = full.copy(1, 1, 118, 18);
    QVERIFY(InkPixels(inside, face) > 50);
    // The text starts 2 pixels right of the border and is clipped by it.
    for (int y = 1; y < 19; ++y) {
      QCOMPARE(full.pixel(1, y), face);
      QCOMPARE(full.pixel(2, y), face);
      QCOMPARE(full.pixel(119, y), qRgb(0, 0, 0));
    }
    status.SetText(QString());
    QCOMPARE(status.Render(), empty);
  }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
