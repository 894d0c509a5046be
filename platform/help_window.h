// The help window: German HTML pages embedded under ":/help/", one page per
// help context number ("1016.html") and an index page ("index.html"). It
// stands in for the help file that the program opens at a context number;
// a context without a page shows the index.
#pragma once

#include <QTextBrowser>

#include <cstdint>

namespace platform {

class HelpWindow : public QTextBrowser {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the page of the context (0: the index); returns the context whose
  // page is shown, which is 0 when the context has no page of its own.
  std::uint32_t ShowContext(std::uint32_t context);
  std::uint32_t Context() const { return context_; }

 private:
  std::uint32_t context_ = 0;
};

// Opens (or raises) the program's one help window at the page of `context`.
// Asked for while a modal dialog runs, the window belongs to that dialog, so
// that it takes input while the dialog is open.
void ShowHelp(std::uint32_t context);
void ShowHelpIndex();
// The open help window, or none.
HelpWindow* ActiveHelpWindow();
// Closes the help window (at shut-down of the main window).
void CloseHelp();

// Resource path of the page of a context, empty when it has none.
QString HelpPagePath(std::uint32_t context);

}  // namespace platform
