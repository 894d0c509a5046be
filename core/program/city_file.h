#pragma once
// City files: plain text, Windows-1252, one city per line, lines ended by
// CR LF:
//
//   name;latitude longitude [options]
//
// The name is everything before the first ";" (blanks kept). Latitude and
// longitude are packed sexagesimal degrees d.mmss (south and west negative);
// any characters that cannot start a number separate them. The options word
// is a plain integer (marker radius and label placement, see City). When the
// text after ";" holds a "," and no ".", every "," is a decimal point. A line
// without ";" is still taken when it holds a double blank: the name ends
// there and the options are ignored.

#include <string>
#include <string_view>
#include <vector>

#include "core/program/city_collection.h"

namespace app {

enum class CityAnswer { kYes, kNo, kCancel };

// What the reading asks of its surroundings. The window answers with
// message boxes and a progress dialog; tests and the command line with
// CityReadLog.
class CityReadCallbacks {
 public:
  virtual ~CityReadCallbacks() = default;
  // Strict checking found a problem line; the text is the complete message
  // (what is wrong, the line, and whether further messages are wanted).
  // Yes: go on checking; No: no more strict checks for this file; Cancel:
  // stop after this line. The line is taken in every case.
  virtual CityAnswer AskAboutLine(const std::string& text) = 0;
  // A message with an OK button only (duplicate removed, limit reached, ...).
  virtual void ShowMessage(const std::string& text) = 0;
  // Every 200 lines: the line counter and the name of the city just read.
  virtual void ShowProgress(int /*lineCount*/, const std::string& /*cityName*/) {}
  // After each city read: time to dispatch one pending window event.
  virtual void AfterCity() {}
  // Asked before each line; false stops the reading (the progress dialog's
  // "Abbrechen").
  virtual bool GoOn() { return true; }
};

// Answers every question with a fixed answer and keeps the texts; for
// reading without a window.
class CityReadLog : public CityReadCallbacks {
 public:
  explicit CityReadLog(CityAnswer answer = CityAnswer::kYes) : answer_(answer) {}
  CityAnswer AskAboutLine(const std::string& text) override {
    questions.push_back(text);
    return answer_;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

  std::vector<std::string> questions;
  std::vector<std::string> messages;

 private:
  CityAnswer answer_;
};

enum class CityReadStop {
  kEndOfFile,
  kCancelled,  // GoOn() false or Cancel answered
  kLimit,      // kMaxCities reached ("Mehr als 16380 Städte ...")
  kMemory,     // out of memory ("Nicht genug Speicher !")
};

struct CityReadResult {
  bool opened = false;  // false: the file could not be opened or read
  int linesRead = 0;    // every line counts, also the ones skipped
  CityReadStop stop = CityReadStop::kEndOfFile;
};

// Reads the city file into the collection (adding to the cities already
// there). A file that cannot be opened reads nothing and reports nothing.
// In strict mode every line with a missing ";" or an invalid character after
// it is put to AskAboutLine, and exact duplicates of a new city are removed
// (CheckNewCityDuplicates). Lines of 6 characters or fewer are skipped; only
// the first 255 characters of a line count. A file that is well-formed UTF-8
// and not plain ASCII is read as UTF-8 instead of Windows-1252.
CityReadResult ReadCityFile(const std::string& fileName, bool strict, CityCollection& cities,
                            CityReadCallbacks& callbacks);

// The same for the file's bytes.
CityReadResult ReadCityText(std::string_view bytes, bool strict, CityCollection& cities,
                            CityReadCallbacks& callbacks);

// After the insertion of a city named name in strict mode: finds the first
// city of that name (the new one, inserted in front of its namesakes) and
// removes the older cities of the same name at exactly its position, each
// with the message "Doppelter Eintrag bei Koordinate:" and coordinateText
// (the line's text after the separator). A name the collection does not hold
// gives the message "Neue Stadt nicht in Kollektion gefunden.".
void CheckNewCityDuplicates(CityCollection& cities, std::string_view name,
                            std::string_view coordinateText, CityReadCallbacks& callbacks);

// An angle in decimal degrees as a city file writes it: packed d.mm with the
// seconds rounded into the minutes (50 seconds or more add one minute, a
// carry into the degree included), no blanks: 48.215277... -> "48.13".
std::string CityAngleText(double degrees);

// The file line of a city (UTF-8, without line end): name, "; ", latitude,
// " ", longitude and, unless the options are the default, " " and options.
std::string CityFileLine(const City& city);

// Writes the collection in its order. The old file is replaced only once the
// new one is completely written; false (and the old file unchanged) when
// that fails.
bool WriteCityFile(const std::string& fileName, const CityCollection& cities);

}  // namespace app
