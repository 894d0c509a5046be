// Reading a city file in the program: behind the progress dialog, with the
// questions of strict checking and the messages in message boxes owned by
// the main window, and the window kept responsive between the cities.
#pragma once

#include <string>

#include "core/program/city_file.h"

class QWidget;

namespace app {

// Shows the progress dialog as a child of owner, reads the file into the
// collection, closes the dialog. mainWindow owns the message boxes.
CityReadResult ReadCityFileInWindow(const std::string& fileName, bool strict,
                                    CityCollection& cities, QWidget* owner, QWidget* mainWindow);

}  // namespace app
