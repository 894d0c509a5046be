#include "core/program/city_file.h"

#include <cmath>
#include <new>

#include "core/astro/text_codec.h"
#include "core/astro/text_file.h"
#include "core/astro/text_forms.h"
#include "core/astro/text_utils.h"
#include "resources/strings/string_table.h"

namespace app {
namespace {

// Only this many characters of a line count; the rest of the line is passed over.
constexpr std::size_t kMaxLineChars = 255;
// Lines of this many characters or fewer hold no city.
constexpr std::size_t kMinCityLineChars = 6;
// The progress texts are refreshed every this many lines.
constexpr int kProgressInterval = 200;
// Messages about a line fit in this many characters; a longer line is cut.
constexpr std::size_t kMessageChars = 127;
constexpr std::size_t kQuestionChars = 46;

constexpr int kStrNotFound = 1054;
constexpr int kStrMissingSeparator = 1056;
constexpr int kStrInvalidCharacter = 1057;
constexpr int kStrDuplicate = 1058;
constexpr int kStrTooManyCities = 1060;
constexpr int kStrGoOnWithMessages = 1061;
constexpr int kStrOutOfMemory = 1066;

// A message of head + the Windows-1252 text + tail, the text cut (with "...")
// so that the whole stays within kMessageChars characters.
std::string LineMessage(std::string_view head, std::string_view cp1252Text,
                        std::string_view tail) {
  const std::size_t fixed = astro::Utf8ToCp1252(head).size() + astro::Utf8ToCp1252(tail).size();
  const std::size_t room = kMessageChars > fixed ? kMessageChars - fixed : 0;
  std::string text(cp1252Text);
  if (text.size() > room) {
    constexpr std::string_view kEllipsis = "...";
    text.resize(room > kEllipsis.size() ? room - kEllipsis.size() : 0);
    text += kEllipsis;
  }
  return std::string(head) + astro::Cp1252ToUtf8(text) + std::string(tail);
}

bool IsCoordinateCharacter(char c) {
  return c == ' ' || c == '+' || c == ',' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

bool IsPlainAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The file's text in Windows-1252. A well-formed UTF-8 file with other than
// ASCII characters (what editors on this platform write) is converted, its
// byte-order mark dropped; characters without a Windows-1252 code become "?".
std::string FileTextAsCp1252(std::string_view bytes) {
  if (IsPlainAscii(bytes) || !astro::IsWellFormedUtf8(bytes)) return std::string(bytes);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return astro::Utf8ToCp1252(bytes);
}

// One pass over the lines of a city file.
class CityReader {
 public:
  CityReader(bool strict, CityCollection& cities, CityReadCallbacks& callbacks)
      : strict_(strict),
        cities_(cities),
        callbacks_(callbacks),
        question_(res::LoadString(kStrGoOnWithMessages, kQuestionChars)) {}

  CityReadResult Read(std::string_view text) {
    CityReadResult result;
    result.opened = true;
    std::size_t pos = 0;
    for (;;) {
      if (pos >= text.size()) {
        result.stop = CityReadStop::kEndOfFile;
        break;
      }
      if (!goOn_ || !callbacks_.GoOn()) {
        result.stop = CityReadStop::kCancelled;
        break;
      }
      if (cities_.Count() >= kMaxCities) {
        result.stop = CityReadStop::kLimit;
        break;
      }
      const std::size_t lf = text.find('\n', pos);
      std::string_view line = text.substr(pos, lf == std::string_view::npos ? lf : lf - pos);
      pos = (lf == std::string_view::npos) ? text.size() : lf + 1;
      if (lf != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
      ++result.linesRead;
      try {
        ReadLine(line.substr(0, kMaxLineChars), result.linesRead);
      } catch (const std::bad_alloc&) {
        result.stop = CityReadStop::kMemory;
        break;
      }
    }
    if (result.stop == CityReadStop::kLimit) {
      callbacks_.ShowMessage(std::string(res::StringText(kStrTooManyCities)));
    } else if (result.stop == CityReadStop::kMemory) {
      callbacks_.ShowMessage(std::string(res::StringText(kStrOutOfMemory)));
    }
    return result;
  }

 private:
  void Ask(int what, std::string_view line) {
    const CityAnswer answer =
        callbacks_.AskAboutLine(LineMessage(res::StringText(what), line, question_));
    if (answer == CityAnswer::kNo) strict_ = false;
    if (answer == CityAnswer::kCancel) goOn_ = false;
  }

  // line: Windows-1252, without its end.
  void ReadLine(std::string_view line, int lineCount) {
    std::size_t nameEnd = line.find(';');
    std::size_t restStart = nameEnd + 1;
    bool ignoreOptions = false;
    if (nameEnd == std::string_view::npos) {
      if (strict_) Ask(kStrMissingSeparator, line);
      nameEnd = line.find("  ");
      restStart = nameEnd + 2;
      ignoreOptions = true;
    } else if (strict_) {
      for (const char c : line.substr(restStart)) {
        if (!IsCoordinateCharacter(c)) {
          Ask(kStrInvalidCharacter, line);
          break;
        }
      }
    }
    if (line.size() <= kMinCityLineChars || nameEnd == std::string_view::npos) return;

    City city;
    // The name is a zero-terminated text: a NUL byte ends it.
    const std::string_view name = line.substr(0, nameEnd);
    city.name = astro::Cp1252ToUtf8(name.substr(0, name.find('\0')));
    const std::string rest = astro::DecimalCommaToPoint(line.substr(restStart));
    std::size_t at = 0;
    city.latitude = astro::FromPacked(astro::NextNumber(rest, at).value);
    city.longitude = astro::FromPacked(astro::NextNumber(rest, at).value);
    const std::int16_t options = astro::NextInteger(rest, at);
    city.options = static_cast<std::uint16_t>(options);
    if (ignoreOptions || options == astro::kNoInteger || (city.options & 31) == 0 ||
        (city.options & 31) == 31) {
      city.options = kDefaultCityOptions;
    }
    const std::string newName = city.name;
    cities_.Insert(std::move(city));
    if (strict_) CheckNewCityDuplicates(cities_, newName, rest, callbacks_);
    if (lineCount % kProgressInterval == 0) callbacks_.ShowProgress(lineCount, newName);
    callbacks_.AfterCity();
  }

  bool strict_;
  bool goOn_ = true;
  CityCollection& cities_;
  CityReadCallbacks& callbacks_;
  const std::string question_;
};

}  // namespace

CityReadResult ReadCityText(std::string_view bytes, bool strict, CityCollection& cities,
                            CityReadCallbacks& callbacks) {
  return CityReader(strict, cities, callbacks).Read(FileTextAsCp1252(bytes));
}

CityReadResult ReadCityFile(const std::string& fileName, bool strict, CityCollection& cities,
                            CityReadCallbacks& callbacks) {
  // A directory opens on this platform but reads nothing: treat it as a file
  // that cannot be opened.
  if (!astro::FileExists(fileName)) return {};
  const std::optional<std::string> bytes = astro::ReadFileBytes(fileName);
  if (!bytes) return {};
  return ReadCityText(*bytes, strict, cities, callbacks);
}

void CheckNewCityDuplicates(CityCollection& cities, std::string_view name,
                            std::string_view coordinateText, CityReadCallbacks& callbacks) {
  const CityCollection::SearchResult search = cities.Find(name);
  if (!search.found) callbacks.ShowMessage(std::string(res::StringText(kStrNotFound)));
  // A failed search may give the end of the collection.
  if (search.index >= cities.Count()) return;
  const std::string key = cities.SortKey(search.index);
  auto sameName = [&](int i) { return cities.SortKey(i) == key; };
  int lo = search.index;
  while (lo > 0 && sameName(lo - 1)) --lo;
  int hi = search.index;
  while (hi + 1 < cities.Count() && sameName(hi + 1)) ++hi;
  for (; hi > lo; --hi) {
    const City& first = cities.At(lo);
    const City& other = cities.At(hi);
    if (other.latitude == first.latitude && other.longitude == first.longitude) {
      callbacks.ShowMessage(LineMessage(res::StringText(kStrDuplicate),
                                        astro::Utf8ToCp1252(coordinateText), ""));
      cities.Remove(hi);
    }
  }
}

std::string CityAngleText(double degrees) {
  const double a = std::fabs(degrees);
  // Beyond any angle: the packed value as it is.
  constexpr double kLargestAngle = 1.0e9;
  if (!(a < kLargestAngle)) return astro::RemoveBlanks(astro::RealToText(astro::ToPacked(degrees), 0, 2));
  // Whole milliseconds of arc, so that the seconds a file gave (48.1250)
  // come back as whole numbers.
  constexpr long long kMsPerDegree = 3600000;
  constexpr long long kMsPerMinute = 60000;
  constexpr long long kRoundUpMs = 50000;  // 50 seconds and more add a minute
  const long long ms = std::llround(a * static_cast<double>(kMsPerDegree));
  long long whole = ms / kMsPerDegree;
  long long minutes = (ms % kMsPerDegree) / kMsPerMinute;
  if (ms % kMsPerMinute >= kRoundUpMs) ++minutes;
  if (minutes == 60) {
    ++whole;
    minutes = 0;
  }
  const bool negative = degrees < 0.0 && (whole > 0 || minutes > 0);
  // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) about a
  // literal joined to temporaries.
  std::string text = negative ? "-" : "";
  text += std::to_string(whole);
  text += '.';
  text += astro::IntToTextZeroPadded(minutes, 2);
  return text;
}

std::string CityFileLine(const City& city) {
  std::string line = city.name;
  line += "; ";
  line += CityAngleText(city.latitude);
  line += ' ';
  line += CityAngleText(city.longitude);
  if (city.options != kDefaultCityOptions) {
    line += ' ';
    line += std::to_string(city.options);
  }
  return line;
}

bool WriteCityFile(const std::string& fileName, const CityCollection& cities) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(cities.Count()));
  for (int i = 0; i < cities.Count(); ++i) lines.push_back(CityFileLine(cities.At(i)));
  return astro::WriteTextLines(fileName, lines);
}

}  // namespace app
