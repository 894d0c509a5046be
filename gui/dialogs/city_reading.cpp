#include "gui/dialogs/city_reading.h"

#include <QString>

#include "core/astro/text_forms.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/widgets/read_dialog.h"

namespace app {
namespace {

constexpr int kStrCurrentCity = 1055;
constexpr int kCountWidth = 5;

class WindowCityReading : public CityReadCallbacks {
 public:
  WindowCityReading(ReadDialog& dialog, QWidget* mainWindow)
      : dialog_(dialog), mainWindow_(mainWindow) {}

  CityAnswer AskAboutLine(const std::string& text) override {
    const int answer = platform::MessageBox(mainWindow_, QString::fromStdString(text), QString(),
                                            platform::MB_YESNOCANCEL);
    if (answer == platform::IDNO) return CityAnswer::kNo;
    if (answer == platform::IDCANCEL) return CityAnswer::kCancel;
    return CityAnswer::kYes;
  }
  void ShowMessage(const std::string& text) override {
    platform::MessageBox(mainWindow_, QString::fromStdString(text), QString(), platform::MB_OK);
  }
  void ShowProgress(int lineCount, const std::string& cityName) override {
    dialog_.SetText(kIdReadName, QString::fromStdString(cityName));
    dialog_.SetText(kIdReadCount,
                    QString::fromStdString(astro::IntToText(lineCount, kCountWidth)));
  }
  void AfterCity() override { platform::PumpMessages(); }
  bool GoOn() override { return dialog_.GoOn(); }

 private:
  ReadDialog& dialog_;
  QWidget* mainWindow_;
};

}  // namespace

CityReadResult ReadCityFileInWindow(const std::string& fileName, bool strict,
                                    CityCollection& cities, QWidget* owner, QWidget* mainWindow) {
  ReadDialog dialog(owner);
  dialog.SetText(kIdReadWhat, LoadText(kStrCurrentCity));
  dialog.show();
  platform::PumpMessages();
  WindowCityReading callbacks(dialog, mainWindow);
  const CityReadResult result = ReadCityFile(fileName, strict, cities, callbacks);
  dialog.close();
  return result;
}

}  // namespace app
