#pragma once
// Shared by the eclipse dialog tests: the lunar library bound once per test
// program, a local state on it, control texts by id, a few cities, and the
// pictures written to SELNARA_RENDER_DIR.

#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <string>

#include "core/eclipse/local_contacts.h"
#include "core/eclipse/search.h"
#include "core/program/city_source.h"
#include "lunar_lib/lunar_binding.h"
#include "platform/widgets/dialog.h"
#include "tests/platform/widgets/render_check.h"

namespace eclipse::dialog_test {

inline lunar::LibraryHandle& Lunor() {
  static lunar::LibraryHandle handle;
  return handle;
}

inline bool BindLunor() {
  if (Lunor().entry == nullptr) {
    lunar::BindLunarLibrary(std::string(SELNARA_BIN_DIR) + "/lunor.dll", Lunor(),
                            [](const std::string& text, const std::string& caption) {
                              qWarning("%s: %s", caption.c_str(), text.c_str());
                            });
  }
  return Lunor().entry != nullptr;
}

inline LocalState MakeState() {
  LocalState s;
  s.routines.moon = FromLibraryEntry(Lunor().entry);
  return s;
}

// The eclipses of the years from ... to - 1 as the year search finds them.
inline EclipseList Found(int from, int to, bool lunar) {
  EclipseList list;
  SearchEclipses(from, to, lunar, list);
  return list;
}

// The text an edit field, a button or a label shows.
inline QString Text(const app::Dialog& d, int id) {
  QWidget* w = d.Control(id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return {};
}

inline void SetText(const app::Dialog& d, int id, const QString& text) {
  qobject_cast<QLineEdit*>(d.Control(id))->setText(text);
}

inline void Press(const app::Dialog& d, int id) {
  QTest::mouseClick(qobject_cast<QAbstractButton*>(d.Control(id)), Qt::LeftButton);
}

class SomeCities : public worldmap::CitySource {
 public:
  int CityCount() const override { return 2; }
  std::string CityName(int i) const override { return i == 0 ? "Dallas" : "München"; }
  double CityLatitude(int i) const override { return i == 0 ? 32.7767 : 48.1375; }
  double CityLongitude(int i) const override { return i == 0 ? -96.7970 : 11.575; }
};

// Saves the dialog's picture when SELNARA_RENDER_DIR names a folder, after
// checking that every text is shown whole inside the window.
inline void RenderAndCheck(QWidget* window, const QString& name) {
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  render_check::CheckNothingCutOff(window);
  // Edit fields and list entries as well.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      // The text and the frame and margins of the field.
      QVERIFY2(edit->width() >= edit->fontMetrics().horizontalAdvance(edit->text()) + 8,
               qPrintable(edit->text()));
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
      for (int i = 0; i < list->count(); ++i) {
        const QString entry = list->item(i)->text();
        QVERIFY2(list->viewport()->width() >= list->fontMetrics().horizontalAdvance(entry),
                 qPrintable(entry));
      }
    }
  }
  render_check::Save(window->grab().toImage(), name);
}

}  // namespace eclipse::dialog_test
