// The common base of the animated windows (the moving shadow, the local
// view, the star chart): a top-level window with a menu whose client area
// holds a row of controls along its top edge and, below it, the finished
// frame, kept as an off-screen picture. The base paints the picture, copies
// it to the clipboard (command 131) and records the frames of a run as a
// numbered series of BMP or PNG files (command 500). Its ready flag keeps
// timer steps, saving and dialogs from overlapping: a derived window clears
// it while it draws, saves or shows a dialog, and its timer steps do nothing
// while it is clear.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QString>

#include <string>

#include "platform/widgets/picture_file.h"

class QAction;
class QMenu;
class QPainter;

namespace views {

// Command ids the animated windows' menus share.
inline constexpr int kCmCopyFrame = 131;
inline constexpr int kCmSaveSeries = 500;

// Help context of the series file dialog.
inline constexpr std::uint32_t kSeriesHelpContext = 1019;

// The last number of a series: after picture 999 nothing more is saved.
inline constexpr int kLastSeriesNumber = 999;

class AnimationWindow : public QMainWindow {
  Q_OBJECT

 public:
  // A top-level window (parent only owns it) with the caption; no picture,
  // no series, ready.
  AnimationWindow(QWidget* parent, const QString& caption);
  ~AnimationWindow() override;

  // The client area under the menu: the row of controls goes here, at
  // y < TopOffset(); the picture is painted from (0, TopOffset()).
  QWidget* ClientArea() const { return client_; }
  // SM_CYHSCROLL + 2 from construction on: the row of controls is one
  // scroll bar high.
  int TopOffset() const { return topOffset_; }

  // The frame. The derived window sets the size, creates the picture when
  // it draws and finds none, and deletes it when the size changes.
  int PictureWidth() const { return pictureWidth_; }
  int PictureHeight() const { return pictureHeight_; }
  void SetPictureSize(int width, int height);
  bool HasPicture() const { return !picture_.isNull(); }
  // The picture; a null image while there is none.
  QImage& Picture() { return picture_; }
  const QImage& Picture() const { return picture_; }
  // Creates a black picture of the picture size (RGB32) when there is none
  // and the size is at least 1 x 1; returns the picture.
  QImage& CreatePicture();
  void DeletePicture() { picture_ = QImage(); }

  bool Ready() const { return ready_; }
  void SetReady(bool ready) { ready_ = ready; }

  // -1 while no series is recorded, else the number of the last picture
  // saved (0 before the first).
  int SeriesCounter() const { return seriesCounter_; }
  // Ends the recording (the derived windows call it when their run stops
  // or ends).
  void EndSeries() { seriesCounter_ = -1; }
  // The base name of the series files with their directory, without the
  // extension; empty until a name was chosen.
  const std::string& SeriesName() const { return seriesName_; }
  app::PictureFormat SeriesFormat() const { return seriesFormat_; }
  // The file of series picture `number`: SF.BMP gives SF001.BMP, SF002.BMP,
  // ...; SF.PNG gives SF001.PNG, ...
  std::string SeriesFileName(int number) const;

  // Adds a menu item that sends command `id` to Command.
  QAction* AddCommand(QMenu* menu, int id, const QString& text);

  // Command 131: the picture (what the client area shows below the row of
  // controls, picture width x picture height) to the clipboard. Nothing
  // happens while there is no picture.
  void CmCopyFrame();
  // Command 500: asks for the series name and starts recording.
  void CmSaveSeries();
  // Called by the derived window after every frame of its run (not after
  // frames drawn for a size change, a new list or new settings): while a
  // series is recorded and has not reached number 999, saves the picture as
  // the series' next file.
  void SaveSeriesPicture();

 protected:
  // A row of controls that needs more height than a scroll bar (a push
  // button in the style's font) moves the picture down to `offset`.
  void SetTopOffset(int offset) { topOffset_ = offset; }
  // Menu commands by id; the base handles 131 and 500.
  virtual void Command(int id);
  // Copies the picture into the client area at (0, TopOffset()).
  virtual void Paint(QPainter& painter);
  // The client area got a new size (the derived windows resize their
  // picture here).
  virtual void ClientResized(const QSize& size);

 private:
  class Client;
  // Whether a series may start under the chosen name: asks before pictures
  // of an earlier series would be overwritten.
  bool ConfirmSeriesStart();

  QWidget* client_;
  QImage picture_;
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  int topOffset_;
  int seriesCounter_ = -1;
  bool ready_ = true;
  std::string seriesName_;
  app::PictureFormat seriesFormat_ = app::PictureFormat::Bmp;
};

}  // namespace views
