#include "core/program/settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include "core/astro/formula_delta_t.h"
#include "core/astro/text_codec.h"
#include "core/astro/text_file.h"
#include "core/astro/text_forms.h"
#include "core/astro/text_utils.h"

namespace app {
namespace {

// A line of the file is taken up to its first 255 characters.
constexpr std::size_t kMaxLineChars = 255;

// ---------------------------------------------------------------------------
// Key test

// Index of the first character of the key's value in the line, or npos when
// the key does not occur. The key is looked for anywhere in the line, without
// regard to case; the value starts after the later of the line's first "="
// and the last character of the key's first occurrence.
std::size_t ValueStart(std::string_view upperLine, std::string_view key) {
  const std::string upperKey = astro::UpperCaseText(key);
  const std::size_t at = upperLine.find(upperKey);
  if (at == std::string_view::npos) return std::string_view::npos;
  std::size_t after = at + upperKey.size();
  const std::size_t equals = upperLine.find('=');
  if (equals != std::string_view::npos) after = std::max(after, equals + 1);
  return std::min(after, upperLine.size());
}

// ---------------------------------------------------------------------------
// The reading chain

// The field a key fills; its type selects the reader: double real, int16
// int, uint16 word, bool flag, ColourRef colour.
using FieldRef = std::variant<double Settings::*, std::int16_t Settings::*,
                              std::uint16_t Settings::*, bool Settings::*, ColourRef Settings::*>;

// When the writer writes a key: always, only when its value is above 0, or
// only when it differs from the default (so that a file of the default
// settings keeps the lines it always had).
enum class Written { kAlways, kWhenPositive, kWhenNotDefault };

// One numeric key of selnara.ini: the field it fills and is written from, the
// form of the written value, the reader's limits, and its place in the
// reading chain.
struct SettingsKey {
  const char* key;
  FieldRef field;
  // Written value: right-aligned in width characters, reals with decimals;
  // colours as ColourText.
  int width = 0;
  int decimals = 0;
  Written written = Written::kAlways;
  // The reader tests the keys in this order, and the first whose test
  // succeeds takes the line; the order only counts for a line that holds
  // two keys.
  int chainRank = 0;
  // Only a value above 0 is taken (a ratio the drawing code divides by).
  bool positiveOnly = false;
  // Only a value within [least, most] is taken (reals).
  double least = -std::numeric_limits<double>::infinity();
  double most = std::numeric_limits<double>::infinity();
};

// The Moon's radius in Earth radii is 0.2725; a value far from it (a sign
// slip, a value in km) would give shadows of any size and durations like
// "327.67", so only 0.2 ... 0.35 is taken.
constexpr double kLeastMoonRadius = 0.2;
constexpr double kMostMoonRadius = 0.35;

using W = Written;

// The numeric keys in the order of the written file.
// clang-format off
const SettingsKey kKeys[] = {
    {.key = "STEP_CALC", .field = &Settings::STEP_CALC, .width = 5, .decimals = 2, .chainRank = 0},
    {.key = "STEP_SHDW", .field = &Settings::STEP_SHDW, .width = 5, .decimals = 2, .chainRank = 1},
    {.key = "STEP_ANSICHT", .field = &Settings::STEP_ANSICHT, .width = 5, .decimals = 2,
     .chainRank = 3},
    {.key = "AKTZ_ANSICHT", .field = &Settings::AKTZ_ANSICHT, .width = 4, .chainRank = 4},
    {.key = "AKTZ_SHDW", .field = &Settings::AKTZ_SHDW, .width = 4, .chainRank = 5},
    {.key = "VIEWPOINT_SHDW", .field = &Settings::VIEWPOINT_SHDW, .width = 1, .chainRank = 2},
    {.key = "SUCH_JAHRE", .field = &Settings::SUCH_JAHRE, .width = 3, .chainRank = 6},
    {.key = "SHOW_GRDN", .field = &Settings::SHOW_GRDN, .width = 3, .chainRank = 7},
    {.key = "SHOW_ERDE", .field = &Settings::SHOW_ERDE, .width = 3, .chainRank = 8},
    {.key = "SHOW_Staat", .field = &Settings::SHOW_Staat, .width = 3, .chainRank = 9},
    {.key = "SHOW_SPUR", .field = &Settings::SHOW_SPUR, .width = 3, .chainRank = 11},
    {.key = "SHOW_UMBRA", .field = &Settings::SHOW_UMBRA, .width = 3, .chainRank = 10},
    {.key = "SHOW_PUMBR", .field = &Settings::SHOW_PUMBR, .width = 3, .chainRank = 12},
    {.key = "SHOW_CENTER", .field = &Settings::SHOW_CENTER, .width = 3, .chainRank = 13},
    {.key = "SHOW_DTSIGMA", .field = &Settings::SHOW_DTSIGMA, .width = 3,
     .written = W::kWhenPositive, .chainRank = 14},
    {.key = "IntervallPUmbra", .field = &Settings::IntervallPUmbra, .width = 2, .chainRank = 15},
    {.key = "Projektion", .field = &Settings::Projektion, .width = 1, .chainRank = 16},
    {.key = "Window_XPOS", .field = &Settings::Window_XPOS, .width = 4, .chainRank = 17},
    {.key = "Window_YPOS", .field = &Settings::Window_YPOS, .width = 4, .chainRank = 18},
    {.key = "Window_XSize", .field = &Settings::Window_XSize, .width = 4, .chainRank = 19},
    {.key = "Window_YSize", .field = &Settings::Window_YSize, .width = 4, .chainRank = 20},
    {.key = "ShdwWnd_XSize", .field = &Settings::ShdwWnd_XSize, .width = 4, .chainRank = 21},
    {.key = "ShdwWnd_YSize", .field = &Settings::ShdwWnd_YSize, .width = 4, .chainRank = 22},
    {.key = "CitySize", .field = &Settings::CitySize, .width = 3, .chainRank = 42},
    {.key = "StatusWndFont", .field = &Settings::StatusWndFont, .width = 3, .chainRank = 43},
    {.key = "WaitNewText", .field = &Settings::WaitNewText, .width = 5, .chainRank = 44},
    {.key = "NewCalcMethod", .field = &Settings::NewCalcMethod, .width = 3, .chainRank = 25},
    {.key = "PreciseContacts", .field = &Settings::PreciseContacts, .width = 3,
     .written = W::kWhenPositive, .chainRank = 26},
    {.key = "MoonEarthRU", .field = &Settings::MoonEarthRU, .width = 10, .decimals = 7,
     .written = W::kWhenNotDefault, .chainRank = 29, .least = kLeastMoonRadius,
     .most = kMostMoonRadius},
    {.key = "MoonEarthRP", .field = &Settings::MoonEarthRP, .width = 10, .decimals = 7,
     .written = W::kWhenNotDefault, .chainRank = 30, .least = kLeastMoonRadius,
     .most = kMostMoonRadius},
    {.key = "SafeDraw", .field = &Settings::SafeDraw, .width = 2, .written = W::kWhenNotDefault,
     .chainRank = 28},
    {.key = "NewDrawMethod", .field = &Settings::NewDrawMethod, .width = 2, .chainRank = 27},
    {.key = "Color_Ocean", .field = &Settings::Color_Ocean, .chainRank = 31},
    {.key = "Color_Grid", .field = &Settings::Color_Grid, .chainRank = 32},
    {.key = "Color_Border", .field = &Settings::Color_Border, .chainRank = 33},
    {.key = "Color_Coast", .field = &Settings::Color_Coast, .chainRank = 34},
    {.key = "Color_PenUmbra", .field = &Settings::Color_PenUmbra, .chainRank = 35},
    {.key = "Color_Umbra", .field = &Settings::Color_Umbra, .chainRank = 36},
    {.key = "Color_Night", .field = &Settings::Color_Night, .chainRank = 37},
    {.key = "Color_CLine", .field = &Settings::Color_CLine, .chainRank = 38},
    {.key = "Color_PartLine", .field = &Settings::Color_PartLine, .chainRank = 39},
    {.key = "Color_BTotal", .field = &Settings::Color_BTotal, .chainRank = 40},
    {.key = "Color_BAnnular", .field = &Settings::Color_BAnnular, .chainRank = 41},
    {.key = "AspectXY", .field = &Settings::AspectXY, .width = 8, .decimals = 5, .chainRank = 23,
     .positiveOnly = true},
    {.key = "Part_Spur", .field = &Settings::Part_Spur, .width = 4, .written = W::kWhenPositive,
     .chainRank = 24},
};
// clang-format on

// The text keys, read and written each by its own rule after the numeric
// keys.
constexpr char kKeyMoonDLL[] = "MoonDLL";
constexpr char kKeySunDLL[] = "SunDLL";
constexpr char kKeyCitiesFile[] = "CitiesFile";
constexpr char kKeyDeltaTFormula[] = "DeltaTFormula";
constexpr char kKeyCIA_Data[] = "CIA_Data";

using ReadingOrder = std::array<const SettingsKey*, std::size(kKeys)>;

// The numeric keys in the order the reader tests them.
const ReadingOrder& ReadingChain() {
  static const ReadingOrder chain = [] {
    ReadingOrder keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = &kKeys[i];
    std::sort(keys.begin(), keys.end(), [](const SettingsKey* a, const SettingsKey* b) {
      return a->chainRank < b->chainRank;
    });
    return keys;
  }();
  return chain;
}

// Reads the value of one chain key from position on into its field; false
// when the value is out of the reader's range (the field then keeps its
// value) or holds no number at all.
bool ReadChainValue(std::string_view line, std::size_t position, const SettingsKey& key,
                    Settings& settings) {
  constexpr double kIntLimit = 32767.0;
  constexpr double kWordLimit = 65536.0;
  constexpr int kMaxComponent = 255;
  return std::visit(
      [&](auto member) -> bool {
        using Field = std::remove_reference_t<decltype(settings.*member)>;
        if constexpr (std::is_same_v<Field, ColourRef>) {
          // Three integers one after the other: red, green, blue.
          int rgb[3];
          for (int& component : rgb) {
            component = astro::NextInteger(line, position);
            if (component < 0 || component > kMaxComponent) return false;
          }
          settings.*member = Rgb(rgb[0], rgb[1], rgb[2]);
          return true;
        } else {
          const astro::NumberRead number = astro::NextNumber(line, position);
          if (number.kind == astro::NumberKind::kError || !std::isfinite(number.value)) {
            return false;
          }
          const double v = number.value;
          if constexpr (std::is_same_v<Field, double>) {
            if (key.positiveOnly && !(v > 0.0)) return false;
            if (!(v >= key.least && v <= key.most)) return false;
            settings.*member = v;
          } else if constexpr (std::is_same_v<Field, std::int16_t>) {
            if (std::fabs(v) > kIntLimit) return false;
            settings.*member = static_cast<std::int16_t>(std::trunc(v));
          } else if constexpr (std::is_same_v<Field, std::uint16_t>) {
            if (v < 0.0 || v >= kWordLimit) return false;
            settings.*member = static_cast<std::uint16_t>(std::trunc(v));
          } else {
            static_assert(std::is_same_v<Field, bool>);
            settings.*member = v != 0.0;
          }
          return true;
        }
      },
      key.field);
}

// ---------------------------------------------------------------------------
// Value formats of the writer

// Red, green and blue, each right-aligned in 3 characters: "  0,128,  0".
std::string ColourText(ColourRef c) {
  return astro::IntToText(RedOf(c), 3) + "," + astro::IntToText(GreenOf(c), 3) + "," +
         astro::IntToText(BlueOf(c), 3);
}

// The written value of a numeric key.
std::string ValueText(const Settings& s, const SettingsKey& key) {
  return std::visit(
      [&](auto member) -> std::string {
        using Field = std::remove_cvref_t<decltype(s.*member)>;
        if constexpr (std::is_same_v<Field, ColourRef>) {
          return ColourText(s.*member);
        } else if constexpr (std::is_same_v<Field, double>) {
          return astro::RealToText(s.*member, key.width, key.decimals);
        } else {
          return astro::IntToText(static_cast<long long>(s.*member), key.width);
        }
      },
      key.field);
}

bool IsWritten(const Settings& s, const SettingsKey& key) {
  if (key.written == Written::kAlways) return true;
  static const Settings defaults;
  return std::visit(
      [&](auto member) {
        if (key.written == Written::kWhenPositive) return s.*member > 0;
        return s.*member != defaults.*member;
      },
      key.field);
}

// ---------------------------------------------------------------------------
// Reading the file

// Calls onLine for each line of the file (bytes without the line end, cut to
// the first kMaxLineChars; the rest of a longer line is skipped unread into
// memory). Returns false when the file cannot be opened or a read error
// ended the reading (the lines before it were passed on).
template <typename OnLine>
bool ForEachFileLine(const std::string& fileName, OnLine onLine) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) return false;
  std::string line;
  bool pending = false;
  // One character beyond the limit is kept to tell the CR of the line end.
  const auto emit = [&] {
    if (!line.empty() && line.back() == '\r' && line.size() <= kMaxLineChars + 1) line.pop_back();
    if (line.size() > kMaxLineChars) line.resize(kMaxLineChars);
    onLine(line);
    line.clear();
    pending = false;
  };
  char buffer[4096];
  std::size_t n = 0;
  do {
    n = std::fread(buffer, 1, sizeof buffer, file);
    for (std::size_t i = 0; i < n; ++i) {
      if (buffer[i] == '\n') {
        emit();
        continue;
      }
      if (line.size() <= kMaxLineChars) line.push_back(buffer[i]);
      pending = true;
    }
  } while (n == sizeof buffer);
  if (pending) emit();
  const bool readWhole = std::ferror(file) == 0;
  std::fclose(file);
  return readWhole;
}

// ---------------------------------------------------------------------------
// Formula and libraries

// The formula of a DeltaTFormula line when its check evaluation declares
// exactly the one variable "t" (with this case) and records no error;
// otherwise none.
std::shared_ptr<astro::Formula> AcceptedFormula(const std::string& text) {
  std::shared_ptr<astro::Formula> formula = astro::CreateFormula();
  formula->SetFormulaString(text);
  formula->SetStrictNames(false);
  formula->Evaluate(true);
  const astro::FormulaVariable* first = formula->FirstVariable();
  if (formula->VariableCount() == 1 && first != nullptr && first->name == "t" &&
      formula->ErrorCount() == 0) {
    return formula;
  }
  return nullptr;
}

// The directory part of a library name: up to and including the last "/",
// "\" or ":" found from its second-to-last character back to the first.
bool HasDirectoryPart(std::string_view name) {
  for (std::size_t i = name.size() >= 2 ? name.size() - 1 : 0; i-- > 0;) {
    if (name[i] == '/' || name[i] == '\\' || name[i] == ':') return true;
  }
  return false;
}

}  // namespace

std::string LibraryPath(const std::string& name, const SettingsEnvironment& environment) {
  return HasDirectoryPart(name) ? name : environment.programDirectory + name;
}

namespace {

// Binds the solar library of that name; its name is kept only when the
// entry was found.
void BindNamedSolarLibrary(std::string name, Settings& settings,
                           const SettingsEnvironment& environment) {
  settings.SunDLL = std::move(name);
  lunar::BindSolarLibrary(LibraryPath(settings.SunDLL, environment), settings.sunLibrary,
                          environment.report);
  if (settings.sunLibrary.entry == nullptr) settings.SunDLL.clear();
}

}  // namespace

eclipse::EphemerisRoutines BoundRoutines(const Settings& settings) {
  eclipse::EphemerisRoutines r;
  if (settings.moonLibrary.entry != nullptr) {
    r.moon = eclipse::FromLibraryEntry(settings.moonLibrary.entry);
  }
  if (settings.sunLibrary.entry != nullptr) {
    r.sun = eclipse::FromLibraryEntry(settings.sunLibrary.entry);
  }
  return r;
}

astro::DeltaTRule DeltaTRuleOf(const Settings& settings) {
  return astro::FormulaDeltaTRule(settings.DeltaTFormula);
}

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
  // The first kMaxLineChars characters (UTF-8 sequences counted as one).
  std::size_t cut = 0;
  for (std::size_t chars = 0; cut < rawLine.size() && chars < kMaxLineChars; ++chars) {
    ++cut;
    while (cut < rawLine.size() && (static_cast<unsigned char>(rawLine[cut]) & 0xC0) == 0x80) ++cut;
  }
  std::string line(rawLine.substr(0, cut));
  std::string upper = astro::UpperCaseText(line);

  for (const SettingsKey* key : ReadingChain()) {
    const std::size_t start = ValueStart(upper, key->key);
    if (start == std::string::npos) continue;
    if (ReadChainValue(line, start, *key, settings)) return;
  }

  // The text keys, each tested against the same line.
  if (const std::size_t start = ValueStart(upper, kKeyCitiesFile); start != std::string::npos) {
    // Blanks inside stay: a folder such as "My Cities" is part of the name.
    std::string_view name = std::string_view(line).substr(start);
    const std::size_t first = name.find_first_not_of(' ');
    name = first == std::string_view::npos ? std::string_view() : name.substr(first);
    settings.CitiesFile = std::string(name.substr(0, name.find_last_not_of(' ') + 1));
    line.clear();
    upper.clear();
  }
  if (const std::size_t start = ValueStart(upper, kKeyDeltaTFormula); start != std::string::npos) {
    const std::string text = astro::RemoveBlanks(std::string_view(line).substr(start));
    if (!text.empty()) {
      line.clear();
      upper.clear();
      settings.DeltaTFormula = AcceptedFormula(text);
    }
  }
  if (const std::size_t start = ValueStart(upper, kKeyMoonDLL); start != std::string::npos) {
    std::string name = astro::RemoveBlanks(std::string_view(line).substr(start));
    // An empty name would leave the program without its lunar library.
    if (!name.empty()) settings.MoonDLL = std::move(name);
  }
  if (const std::size_t start = ValueStart(upper, kKeySunDLL); start != std::string::npos) {
    // An empty name names no library: nothing to load, nothing to report.
    // A library named in place of the file's is bound after the file.
    std::string name = astro::RemoveBlanks(std::string_view(line).substr(start));
    if (!name.empty() && environment.sunLibraryOverride.empty()) {
      BindNamedSolarLibrary(std::move(name), settings, environment);
    }
  }
  if (const std::size_t start = ValueStart(upper, kKeyCIA_Data); start != std::string::npos) {
    settings.CIA_Data.emplace_back(line.substr(start));
  }
}

std::vector<std::string> SettingsFileLines(const Settings& s) {
  std::vector<std::string> lines;
  auto add = [&lines](std::string_view key, const std::string& value) {
    lines.push_back(std::string(key) + "=" + value);
  };
  for (const SettingsKey& key : kKeys) {
    if (IsWritten(s, key)) add(key.key, ValueText(s, key));
  }
  if (astro::UpperCaseText(s.MoonDLL) != astro::UpperCaseText(kDefaultMoonLibraryName))
    add(kKeyMoonDLL, s.MoonDLL);
  if (!s.SunDLL.empty() && s.sunLibrary.IsLoaded() && s.sunLibrary.entry != nullptr) {
    add(kKeySunDLL, s.SunDLL);
  }
  if (!s.CitiesFile.empty()) add(kKeyCitiesFile, s.CitiesFile);
  if (s.DeltaTFormula && !s.DeltaTFormula->Text().empty()) {
    add(kKeyDeltaTFormula, s.DeltaTFormula->Text());
  }
  for (const std::string& name : s.CIA_Data) add(kKeyCIA_Data, name);
  return lines;
}

bool LoadSettings(const std::string& fileName, Settings& settings,
                  const SettingsEnvironment& environment) {
  SetSettingsDefaults(settings, environment.screenWidth, environment.screenHeight);
  const bool read = ForEachFileLine(fileName, [&](std::string_view bytes) {
    // Lines were zero-terminated strings: a NUL ends the line's text.
    ApplySettingsLine(astro::Cp1252ToUtf8(bytes.substr(0, bytes.find('\0'))), settings,
                      environment);
  });
  if (!environment.sunLibraryOverride.empty()) {
    BindNamedSolarLibrary(environment.sunLibraryOverride, settings, environment);
  }
  if (!environment.moonLibraryOverride.empty()) settings.MoonDLL = environment.moonLibraryOverride;
  lunar::BindLunarLibrary(LibraryPath(settings.MoonDLL, environment), settings.moonLibrary,
                          environment.report);
  return read;
}

bool SaveSettings(const std::string& fileName, Settings& settings) {
  const std::vector<std::string> lines = SettingsFileLines(settings);
  if (settings.sunLibrary.IsLoaded()) lunar::ReleaseSolarLibrary(settings.sunLibrary);
  // Written to a temporary file that replaces the old one only when complete.
  const bool written = astro::WriteTextLines(fileName, lines);
  lunar::ReleaseLunarLibrary(settings.moonLibrary);
  settings.DeltaTFormula.reset();
  settings.CIA_Data.clear();
  settings.MoonDLL.clear();
  settings.SunDLL.clear();
  settings.CitiesFile.clear();
  return written;
}

}  // namespace app
