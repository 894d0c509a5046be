#include "app/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <variant>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {
namespace {

// A line of the file is taken up to its first 255 characters.
constexpr std::size_t kMaxLineChars = 255;

// ---------------------------------------------------------------------------
// Key test

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

// Index of the first character of the key's value in the line, or npos when
// the key does not occur. The key is looked for anywhere in the line, without
// regard to case; the value starts after the later of the line's first "="
// and the last character of the key's first occurrence.
std::size_t ValueStart(std::string_view upperLine, std::string_view key) {
  const std::string upperKey = UpperAscii(key);
  const std::size_t at = upperLine.find(upperKey);
  if (at == std::string_view::npos) return std::string_view::npos;
  std::size_t after = at + upperKey.size();
  const std::size_t equals = upperLine.find('=');
  if (equals != std::string_view::npos) after = std::max(after, equals + 1);
  return std::min(after, upperLine.size());
}

// ---------------------------------------------------------------------------
// Number scanning

// The first number at or after position: characters are skipped until one
// that can begin a number (digit, sign, "."); the run then takes digits, one
// "." before any "E", an "E" (either case) after the number has started and
// not as the last character, and a sign only at its start or right after the
// "E". Returns false when no run converts to a finite value.
bool ScanReal(std::string_view text, std::size_t position, double& value) {
  bool started = false;
  bool signAllowed = true;
  bool pointAllowed = true;
  std::size_t begin = text.size();
  std::size_t end = text.size();
  for (std::size_t i = position; i < text.size(); ++i) {
    const char c = text[i];
    const bool digit = c >= '0' && c <= '9';
    const bool sign = (c == '+' || c == '-') && signAllowed;
    const bool point = c == '.' && pointAllowed;
    const bool exponent = (c == 'e' || c == 'E') && started && i + 1 < text.size();
    const bool belongs = digit || sign || point || exponent;
    if (!started) {
      if (!belongs) continue;
      started = true;
      begin = i;
    } else if (!belongs) {
      end = i;
      break;
    }
    if (digit) signAllowed = false;
    if (exponent) {
      signAllowed = true;
      pointAllowed = false;
    }
    if (point) pointAllowed = false;
  }
  if (!started) return false;
  const std::string run(text.substr(begin, end - begin));
  const char* first = run.c_str();
  char* last = nullptr;
  const double v = std::strtod(first, &last);
  if (last != first + run.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// The next signed 16-bit integer at or after position: skips to a digit or
// sign, takes the sign and the digits that follow and leaves position on the
// character after them. A run that does not convert gives 32767.
int ScanInteger(std::string_view text, std::size_t& position) {
  constexpr int kBadInteger = 32767;
  while (position < text.size()) {
    const char c = text[position];
    if ((c >= '0' && c <= '9') || c == '+' || c == '-') break;
    ++position;
  }
  if (position >= text.size()) return kBadInteger;
  const std::size_t begin = position;
  ++position;
  while (position < text.size() && text[position] >= '0' && text[position] <= '9') ++position;
  const std::string run(text.substr(begin, position - begin));
  if (run.size() == 1 && (run[0] == '+' || run[0] == '-')) return kBadInteger;
  if (run.size() > 7) return kBadInteger;
  const long v = std::strtol(run.c_str(), nullptr, 10);
  if (v < -32768 || v > 32767) return kBadInteger;
  return static_cast<int>(v);
}

// ---------------------------------------------------------------------------
// The reading chain

enum class ValueKind { Real, Int, Word, Flag, Colour };

using FieldRef = std::variant<double Settings::*, std::int16_t Settings::*,
                              std::uint16_t Settings::*, bool Settings::*, ColourRef Settings::*>;

struct ChainKey {
  const char* key;
  ValueKind kind;
  FieldRef field;
};

// The order in which the keys are tested; the first whose test succeeds
// takes the line.
const ChainKey kChain[] = {
    {"STEP_CALC", ValueKind::Real, &Settings::STEP_CALC},
    {"STEP_SHDW", ValueKind::Real, &Settings::STEP_SHDW},
    {"VIEWPOINT_SHDW", ValueKind::Int, &Settings::VIEWPOINT_SHDW},
    {"STEP_ANSICHT", ValueKind::Real, &Settings::STEP_ANSICHT},
    {"AKTZ_ANSICHT", ValueKind::Word, &Settings::AKTZ_ANSICHT},
    {"AKTZ_SHDW", ValueKind::Word, &Settings::AKTZ_SHDW},
    {"SUCH_JAHRE", ValueKind::Int, &Settings::SUCH_JAHRE},
    {"SHOW_GRDN", ValueKind::Word, &Settings::SHOW_GRDN},
    {"SHOW_ERDE", ValueKind::Word, &Settings::SHOW_ERDE},
    {"SHOW_Staat", ValueKind::Word, &Settings::SHOW_Staat},
    {"SHOW_UMBRA", ValueKind::Word, &Settings::SHOW_UMBRA},
    {"SHOW_SPUR", ValueKind::Word, &Settings::SHOW_SPUR},
    {"SHOW_PUMBR", ValueKind::Word, &Settings::SHOW_PUMBR},
    {"SHOW_CENTER", ValueKind::Word, &Settings::SHOW_CENTER},
    {"IntervallPUmbra", ValueKind::Int, &Settings::IntervallPUmbra},
    {"Projektion", ValueKind::Int, &Settings::Projektion},
    {"Window_XPOS", ValueKind::Int, &Settings::Window_XPOS},
    {"Window_YPOS", ValueKind::Int, &Settings::Window_YPOS},
    {"Window_XSize", ValueKind::Int, &Settings::Window_XSize},
    {"Window_YSize", ValueKind::Int, &Settings::Window_YSize},
    {"ShdwWnd_XSize", ValueKind::Int, &Settings::ShdwWnd_XSize},
    {"ShdwWnd_YSize", ValueKind::Int, &Settings::ShdwWnd_YSize},
    {"AspectXY", ValueKind::Real, &Settings::AspectXY},
    {"Part_Spur", ValueKind::Word, &Settings::Part_Spur},
    {"NewCalcMethod", ValueKind::Word, &Settings::NewCalcMethod},
    {"NewDrawMethod", ValueKind::Flag, &Settings::NewDrawMethod},
    {"SafeDraw", ValueKind::Flag, &Settings::SafeDraw},
    {"MoonEarthRU", ValueKind::Real, &Settings::MoonEarthRU},
    {"MoonEarthRP", ValueKind::Real, &Settings::MoonEarthRP},
    {"Color_Ocean", ValueKind::Colour, &Settings::Color_Ocean},
    {"Color_Grid", ValueKind::Colour, &Settings::Color_Grid},
    {"Color_Border", ValueKind::Colour, &Settings::Color_Border},
    {"Color_Coast", ValueKind::Colour, &Settings::Color_Coast},
    {"Color_PenUmbra", ValueKind::Colour, &Settings::Color_PenUmbra},
    {"Color_Umbra", ValueKind::Colour, &Settings::Color_Umbra},
    {"Color_Night", ValueKind::Colour, &Settings::Color_Night},
    {"Color_CLine", ValueKind::Colour, &Settings::Color_CLine},
    {"Color_PartLine", ValueKind::Colour, &Settings::Color_PartLine},
    {"Color_BTotal", ValueKind::Colour, &Settings::Color_BTotal},
    {"Color_BAnnular", ValueKind::Colour, &Settings::Color_BAnnular},
    {"CitySize", ValueKind::Int, &Settings::CitySize},
    {"StatusWndFont", ValueKind::Int, &Settings::StatusWndFont},
    {"WaitNewText", ValueKind::Int, &Settings::WaitNewText},
};

template <typename T>
void Store(Settings& settings, const FieldRef& field, T value) {
  std::visit(
      [&](auto member) {
        using Field = std::remove_reference_t<decltype(settings.*member)>;
        if constexpr (std::is_same_v<Field, T>) settings.*member = value;
      },
      field);
}

// Reads the value of one chain key from position on; false when it is out of
// the reader's range (the field then keeps its value).
bool ReadChainValue(std::string_view line, std::size_t position, const ChainKey& key,
                    Settings& settings) {
  constexpr double kIntLimit = 32767.0;
  constexpr double kWordLimit = 65536.0;
  constexpr int kMaxComponent = 255;
  if (key.kind == ValueKind::Colour) {
    int rgb[3];
    for (int& component : rgb) {
      component = ScanInteger(line, position);
      if (component < 0 || component > kMaxComponent) return false;
    }
    Store(settings, key.field, Rgb(rgb[0], rgb[1], rgb[2]));
    return true;
  }
  double v = 0.0;
  if (!ScanReal(line, position, v)) return false;
  switch (key.kind) {
    case ValueKind::Real:
      Store(settings, key.field, v);
      return true;
    case ValueKind::Int:
      if (std::fabs(v) > kIntLimit) return false;
      Store(settings, key.field, static_cast<std::int16_t>(std::trunc(v)));
      return true;
    case ValueKind::Word:
      if (v < 0.0 || v >= kWordLimit) return false;
      Store(settings, key.field, static_cast<std::uint16_t>(std::trunc(v)));
      return true;
    case ValueKind::Flag:
      Store(settings, key.field, v != 0.0);
      return true;
    case ValueKind::Colour:
      break;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Value formats of the writer

// n right-aligned in width characters; a longer text is not cut.
std::string IntText(long n, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*ld", width, n);
  return buffer;
}

// Fixed point with the given decimals, right-aligned in width, for
// 0.0001 <= |x| < 100000 and for 0; otherwise scientific notation in a field
// of decimals + 7 characters with the exponent's leading zeros removed.
std::string RealText(double x, int width, int decimals) {
  constexpr double kFixedUpper = 100000.0;
  constexpr double kFixedLower = 0.0001;
  char buffer[64];
  const double a = std::fabs(x);
  if (a < kFixedUpper && (a >= kFixedLower || x == 0.0)) {
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, x);
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%*.*E", decimals + 7, decimals, x);
  std::string text(buffer);
  const std::size_t e = text.find('E');
  if (e != std::string::npos && e + 2 < text.size()) {
    std::size_t firstDigit = e + 2;
    while (firstDigit + 1 < text.size() && text[firstDigit] == '0') text.erase(firstDigit, 1);
  }
  return text;
}

std::string ColourText(ColourRef c) {
  return IntText(RedOf(c), 3) + "," + IntText(GreenOf(c), 3) + "," + IntText(BlueOf(c), 3);
}

// ---------------------------------------------------------------------------
// File boundary: Windows-1252 bytes <-> UTF-8 text, CR LF lines

// Code points of the bytes 0x80 to 0x9F; the five bytes without a character
// keep their C1 control code point, as the Windows conversion does.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Utf8FromCp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    char32_t cp = b;
    if (b >= 0x80 && b <= 0x9F) cp = kCp1252High[b - 0x80];
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Characters without a Windows-1252 byte (and malformed UTF-8) become "?".
std::string Cp1252FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    std::size_t length = 0;
    if (b < 0x80) {
      cp = b;
      length = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      length = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      length = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      length = 4;
    }
    bool valid = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) {
      out.push_back('?');
      ++i;
      continue;
    }
    i += length;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    const char32_t* hit = std::find(std::begin(kCp1252High), std::end(kCp1252High), cp);
    out.push_back(hit != std::end(kCp1252High)
                      ? static_cast<char>(0x80 + (hit - std::begin(kCp1252High)))
                      : '?');
  }
  return out;
}

// Calls onLine for each line of the file (bytes without the line end, cut to
// the first kMaxLineChars; the rest of a longer line is skipped unread into
// memory). Returns false when the file cannot be opened; a read error ends
// the reading like the end of the file.
template <typename OnLine>
bool ForEachFileLine(const std::string& fileName, OnLine onLine) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) return false;
  std::string line;
  bool pending = false;
  char buffer[4096];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
    for (std::size_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      if (c == '\n') {
        if (!line.empty() && line.back() == '\r' && line.size() <= kMaxLineChars + 1) line.pop_back();
        if (line.size() > kMaxLineChars) line.resize(kMaxLineChars);
        onLine(line);
        line.clear();
        pending = false;
        continue;
      }
      // One character beyond the limit is kept to tell a CR of the line end.
      if (line.size() <= kMaxLineChars) line.push_back(c);
      pending = true;
    }
    if (n < sizeof buffer) break;
  }
  if (pending) {
    if (!line.empty() && line.back() == '\r' && line.size() <= kMaxLineChars + 1) line.pop_back();
    if (line.size() > kMaxLineChars) line.resize(kMaxLineChars);
    onLine(line);
  }
  std::fclose(file);
  return true;
}

// Replaces the file by the bytes, or leaves it as it was: the bytes go to a
// new file in the same directory, which is flushed to the disk and then
// renamed over the old one. Returns false when any step fails.
bool ReplaceFileContents(const std::string& fileName, std::string_view bytes) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "" : fileName.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  std::string temporary = directory + "." + base + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = true;
  // The new file takes the old one's permissions, or rw-r--r--.
  struct stat old {};
  const mode_t mode = ::stat(fileName.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  ok = ::fchmod(fd, mode) == 0;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (ok) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(temporary.c_str(), fileName.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable; the new contents are in place already.
  const int dirFd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace

void SetSettingsDefaults(Settings& settings, int screenWidth, int screenHeight) {
  Settings defaults;
  defaults.Window_XPOS = settings.Window_XPOS;
  defaults.Window_YPOS = settings.Window_YPOS;
  defaults.Window_XSize = settings.Window_XSize;
  defaults.Window_YSize = settings.Window_YSize;
  defaults.AspectXY =
      screenHeight > 0 ? static_cast<double>(screenWidth) / static_cast<double>(screenHeight) : 1.0;
  settings = std::move(defaults);
}

void ApplySettingsLine(std::string_view rawLine, Settings& settings,
                       const SettingsEnvironment& environment) {
  (void)environment;
  // The first kMaxLineChars characters (UTF-8 sequences counted as one).
  std::size_t cut = 0;
  for (std::size_t chars = 0; cut < rawLine.size() && chars < kMaxLineChars; ++chars) {
    ++cut;
    while (cut < rawLine.size() && (static_cast<unsigned char>(rawLine[cut]) & 0xC0) == 0x80) ++cut;
  }
  std::string line(rawLine.substr(0, cut));
  std::string upper = UpperAscii(line);

  for (const ChainKey& key : kChain) {
    const std::size_t start = ValueStart(upper, key.key);
    if (start == std::string::npos) continue;
    if (ReadChainValue(line, start, key, settings)) return;
  }

  // The text keys, each tested against the same line.
  if (const std::size_t start = ValueStart(upper, "CitiesFile"); start != std::string::npos) {
    settings.CitiesFile = WithoutBlanks(std::string_view(line).substr(start));
    line.clear();
    upper.clear();
  }
  if (const std::size_t start = ValueStart(upper, "MoonDLL"); start != std::string::npos) {
    std::string name = WithoutBlanks(std::string_view(line).substr(start));
    if (!name.empty()) settings.MoonDLL = std::move(name);
  }
  if (const std::size_t start = ValueStart(upper, "CIA_Data"); start != std::string::npos) {
    settings.CIA_Data.emplace_back(line.substr(start));
  }
}

std::vector<std::string> SettingsFileLines(const Settings& s) {
  std::vector<std::string> lines;
  auto add = [&lines](std::string_view key, const std::string& value) {
    lines.push_back(std::string(key) + "=" + value);
  };
  add("STEP_CALC", RealText(s.STEP_CALC, 5, 2));
  add("STEP_SHDW", RealText(s.STEP_SHDW, 5, 2));
  add("STEP_ANSICHT", RealText(s.STEP_ANSICHT, 5, 2));
  add("AKTZ_ANSICHT", IntText(s.AKTZ_ANSICHT, 4));
  add("AKTZ_SHDW", IntText(s.AKTZ_SHDW, 4));
  add("VIEWPOINT_SHDW", IntText(s.VIEWPOINT_SHDW, 1));
  add("SUCH_JAHRE", IntText(s.SUCH_JAHRE, 3));
  add("SHOW_GRDN", IntText(s.SHOW_GRDN, 3));
  add("SHOW_ERDE", IntText(s.SHOW_ERDE, 3));
  add("SHOW_Staat", IntText(s.SHOW_Staat, 3));
  add("SHOW_SPUR", IntText(s.SHOW_SPUR, 3));
  add("SHOW_UMBRA", IntText(s.SHOW_UMBRA, 3));
  add("SHOW_PUMBR", IntText(s.SHOW_PUMBR, 3));
  add("SHOW_CENTER", IntText(s.SHOW_CENTER, 3));
  add("IntervallPUmbra", IntText(s.IntervallPUmbra, 2));
  add("Projektion", IntText(s.Projektion, 1));
  add("Window_XPOS", IntText(s.Window_XPOS, 4));
  add("Window_YPOS", IntText(s.Window_YPOS, 4));
  add("Window_XSize", IntText(s.Window_XSize, 4));
  add("Window_YSize", IntText(s.Window_YSize, 4));
  add("ShdwWnd_XSize", IntText(s.ShdwWnd_XSize, 4));
  add("ShdwWnd_YSize", IntText(s.ShdwWnd_YSize, 4));
  add("CitySize", IntText(s.CitySize, 3));
  add("StatusWndFont", IntText(s.StatusWndFont, 3));
  add("WaitNewText", IntText(s.WaitNewText, 5));
  add("NewCalcMethod", IntText(s.NewCalcMethod, 3));
  if (s.MoonEarthRU != kDefaultMoonEarthRU) add("MoonEarthRU", RealText(s.MoonEarthRU, 10, 7));
  if (s.MoonEarthRP != kDefaultMoonEarthRP) add("MoonEarthRP", RealText(s.MoonEarthRP, 10, 7));
  if (!s.SafeDraw) lines.emplace_back("SafeDraw= 0");
  lines.emplace_back(s.NewDrawMethod ? "NewDrawMethod= 1" : "NewDrawMethod= 0");
  add("Color_Ocean", ColourText(s.Color_Ocean));
  add("Color_Grid", ColourText(s.Color_Grid));
  add("Color_Border", ColourText(s.Color_Border));
  add("Color_Coast", ColourText(s.Color_Coast));
  add("Color_PenUmbra", ColourText(s.Color_PenUmbra));
  add("Color_Umbra", ColourText(s.Color_Umbra));
  add("Color_Night", ColourText(s.Color_Night));
  add("Color_CLine", ColourText(s.Color_CLine));
  add("Color_PartLine", ColourText(s.Color_PartLine));
  add("Color_BTotal", ColourText(s.Color_BTotal));
  add("Color_BAnnular", ColourText(s.Color_BAnnular));
  add("AspectXY", RealText(s.AspectXY, 8, 5));
  if (s.Part_Spur > 0) add("Part_Spur", IntText(s.Part_Spur, 4));
  if (UpperAscii(s.MoonDLL) != UpperAscii(kDefaultMoonLibraryName)) add("MoonDLL", s.MoonDLL);
  if (!s.CitiesFile.empty()) add("CitiesFile", s.CitiesFile);
  for (const std::string& name : s.CIA_Data) add("CIA_Data", name);
  return lines;
}

bool LoadSettings(const std::string& fileName, Settings& settings,
                  const SettingsEnvironment& environment) {
  SetSettingsDefaults(settings, environment.screenWidth, environment.screenHeight);
  const bool read = ForEachFileLine(fileName, [&](std::string_view bytes) {
    // Lines were zero-terminated strings: a NUL ends the line's text.
    ApplySettingsLine(Utf8FromCp1252(bytes.substr(0, bytes.find('\0'))), settings, environment);
  });
  return read;
}

bool SaveSettings(const std::string& fileName, Settings& settings) {
  std::string bytes;
  for (const std::string& line : SettingsFileLines(settings)) {
    bytes += Cp1252FromUtf8(line);
    bytes += "\r\n";
  }
  const bool written = ReplaceFileContents(fileName, bytes);
  settings.CIA_Data.clear();
  settings.MoonDLL.clear();
  settings.SunDLL.clear();
  settings.CitiesFile.clear();
  return written;
}

}  // namespace app
