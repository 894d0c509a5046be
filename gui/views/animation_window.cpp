#include "gui/views/animation_window.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>

#include "core/astro/text_forms.h"
#include "core/astro/text_utils.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "resources/strings/string_table.h"

namespace views {

// The client area: paints through the window and reports its size changes.
class AnimationWindow::Client : public QWidget {
 public:
  explicit Client(AnimationWindow* owner) : QWidget(owner), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    owner_->Paint(painter);
  }
  void resizeEvent(QResizeEvent* event) override { owner_->ClientResized(event->size()); }

 private:
  AnimationWindow* owner_;
};

namespace {

QString Text(int id, std::size_t maxChars) {
  return QString::fromStdString(res::LoadString(id, maxChars));
}

// Characters (not bytes) of a UTF-8 text.
std::size_t CharacterCount(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

AnimationWindow::AnimationWindow(QWidget* parent, const QString& caption)
    : QMainWindow(parent, Qt::Window),
      client_(new Client(this)),
      topOffset_(platform::GetSystemMetrics(platform::SM_CYHSCROLL) + 2) {
  setWindowTitle(caption);
  setCentralWidget(client_);
}

AnimationWindow::~AnimationWindow() = default;

void AnimationWindow::SetPictureSize(int width, int height) {
  pictureWidth_ = width;
  pictureHeight_ = height;
}

QImage& AnimationWindow::CreatePicture() {
  if (picture_.isNull() && pictureWidth_ > 0 && pictureHeight_ > 0) {
    picture_ = QImage(pictureWidth_, pictureHeight_, QImage::Format_RGB32);
    picture_.fill(Qt::black);
  }
  return picture_;
}

std::string AnimationWindow::SeriesFileName(int number) const {
  return seriesName_ + astro::IntToTextZeroPadded(number, 3) +
         (seriesFormat_ == app::PictureFormat::Png ? ".PNG" : ".BMP");
}

QAction* AnimationWindow::AddCommand(QMenu* menu, int id, const QString& text) {
  QAction* action = menu->addAction(text);
  action->setData(id);
  connect(action, &QAction::triggered, this, [this, id] { Command(id); });
  return action;
}

void AnimationWindow::Command(int id) {
  if (id == kCmCopyFrame) CmCopyFrame();
  if (id == kCmSaveSeries) CmSaveSeries();
}

void AnimationWindow::Paint(QPainter& painter) {
  if (picture_.isNull()) return;
  painter.drawImage(QPoint(0, topOffset_), picture_, QRect(0, 0, pictureWidth_, pictureHeight_));
}

void AnimationWindow::ClientResized(const QSize&) {}

void AnimationWindow::CmCopyFrame() {
  // The picture itself rather than the screen's pixels, so that a window
  // lying partly over this one or off the screen does not end up in the copy.
  if (picture_.isNull() || pictureWidth_ < 1 || pictureHeight_ < 1) return;
  platform::CopyImageToClipboard(picture_.copy(0, 0, pictureWidth_, pictureHeight_));
}

void AnimationWindow::CmSaveSeries() {
  app::PictureHelpFileDialog dialog(this);
  dialog.helpContext = kSeriesHelpContext;
  dialog.flags |= app::OFN_OVERWRITEPROMPT | app::OFN_HIDEREADONLY;
  dialog.title = Text(1120, 31);
  dialog.defaultExtension = QStringLiteral("bmp");
  dialog.AddFilter(Text(1047, 31), QStringLiteral("*.BMP"));
  dialog.AddFilter(app::kPngFilterText, app::kPngFilterPattern);
  std::string name = seriesName_;
  if (!dialog.Execute(name)) return;

  // A refused name leaves a running series as it was, under its own name.
  const std::string previousName = seriesName_;
  const app::PictureFormat previousFormat = seriesFormat_;
  seriesName_ = name;
  const std::string extension = astro::UpperCaseText(astro::SplitExtension(seriesName_));
  // Without a picture extension the name must leave room for the number in
  // an eight-character base name.
  const std::size_t baseLength =
      CharacterCount(seriesName_) - CharacterCount(astro::DirectoryPart(seriesName_));
  if (extension != "BMP" && extension != "PNG" && baseLength > 5) {
    seriesName_ = previousName;
    platform::MessageBox(this, Text(1121, 63), QString(), platform::MB_OK);
    return;
  }
  seriesFormat_ = extension == "PNG" ? app::PictureFormat::Png : app::PictureFormat::Bmp;
  if (!ConfirmSeriesStart()) {
    seriesName_ = previousName;
    seriesFormat_ = previousFormat;
    return;
  }
  seriesCounter_ = 0;
}

bool AnimationWindow::ConfirmSeriesStart() {
  for (int number = 1; number <= kLastSeriesNumber; ++number) {
    const std::string file = SeriesFileName(number);
    if (!astro::FileExists(file)) continue;
    const QString text = QStringLiteral(
                             "Es gibt schon Einzelbilder dieser Reihe, zum Beispiel\n%1\n"
                             "Sollen sie überschrieben werden?")
                             .arg(QString::fromStdString(file));
    return platform::MessageBox(this, text, QStringLiteral("Warnung"),
                                platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
  }
  return true;
}

void AnimationWindow::SaveSeriesPicture() {
  if (seriesCounter_ < 0 || seriesCounter_ >= kLastSeriesNumber || picture_.isNull()) return;
  ready_ = false;
  ++seriesCounter_;
  const QImage frame = picture_.copy(0, 0, pictureWidth_, pictureHeight_);
  // After a failed picture the series ends, so that a full disk gives one
  // message and not one per frame.
  if (!app::SavePictureFile(this, frame, SeriesFileName(seriesCounter_), seriesFormat_)) {
    seriesCounter_ = -1;
  }
  ready_ = true;
}

}  // namespace views
