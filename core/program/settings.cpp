#include "core/program/settings.h"

#include <algorithm>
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

struct ChainKey {
  const char* key;
  FieldRef field;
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

// The order in which the keys are tested; the first whose test succeeds
// takes the line.
const ChainKey kChain[] = {
    {"STEP_CALC", &Settings::STEP_CALC},
    {"STEP_SHDW", &Settings::STEP_SHDW},
    {"VIEWPOINT_SHDW", &Settings::VIEWPOINT_SHDW},
    {"STEP_ANSICHT", &Settings::STEP_ANSICHT},
    {"AKTZ_ANSICHT", &Settings::AKTZ_ANSICHT},
    {"AKTZ_SHDW", &Settings::AKTZ_SHDW},
    {"SUCH_JAHRE", &Settings::SUCH_JAHRE},
    {"SHOW_GRDN", &Settings::SHOW_GRDN},
    {"SHOW_ERDE", &Settings::SHOW_ERDE},
    {"SHOW_Staat", &Settings::SHOW_Staat},
    {"SHOW_UMBRA", &Settings::SHOW_UMBRA},
    {"SHOW_SPUR", &Settings::SHOW_SPUR},
    {"SHOW_PUMBR", &Settings::SHOW_PUMBR},
    {"SHOW_CENTER", &Settings::SHOW_CENTER},
    {"SHOW_DTSIGMA", &Settings::SHOW_DTSIGMA},
    {"IntervallPUmbra", &Settings::IntervallPUmbra},
    {"Projektion", &Settings::Projektion},
    {"Window_XPOS", &Settings::Window_XPOS},
    {"Window_YPOS", &Settings::Window_YPOS},
    {"Window_XSize", &Settings::Window_XSize},
    {"Window_YSize", &Settings::Window_YSize},
    {"ShdwWnd_XSize", &Settings::ShdwWnd_XSize},
    {"ShdwWnd_YSize", &Settings::ShdwWnd_YSize},
    {"AspectXY", &Settings::AspectXY, true},
    {"Part_Spur", &Settings::Part_Spur},
    {"NewCalcMethod", &Settings::NewCalcMethod},
    {"PreciseContacts", &Settings::PreciseContacts},
    {"NewDrawMethod", &Settings::NewDrawMethod},
    {"SafeDraw", &Settings::SafeDraw},
    {"MoonEarthRU", &Settings::MoonEarthRU, false, kLeastMoonRadius, kMostMoonRadius},
    {"MoonEarthRP", &Settings::MoonEarthRP, false, kLeastMoonRadius, kMostMoonRadius},
    {"Color_Ocean", &Settings::Color_Ocean},
    {"Color_Grid", &Settings::Color_Grid},
    {"Color_Border", &Settings::Color_Border},
    {"Color_Coast", &Settings::Color_Coast},
    {"Color_PenUmbra", &Settings::Color_PenUmbra},
    {"Color_Umbra", &Settings::Color_Umbra},
    {"Color_Night", &Settings::Color_Night},
    {"Color_CLine", &Settings::Color_CLine},
    {"Color_PartLine", &Settings::Color_PartLine},
    {"Color_BTotal", &Settings::Color_BTotal},
    {"Color_BAnnular", &Settings::Color_BAnnular},
    {"CitySize", &Settings::CitySize},
    {"StatusWndFont", &Settings::StatusWndFont},
    {"WaitNewText", &Settings::WaitNewText},
};

// Reads the value of one chain key from position on into its field; false
// when the value is out of the reader's range (the field then keeps its
// value) or holds no number at all.
bool ReadChainValue(std::string_view line, std::size_t position, const ChainKey& key,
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
  if (lunar::SunRoutine == nullptr) settings.SunDLL.clear();
}

}  // namespace

void PutDeltaTFormulaInForce(const Settings& settings) {
  astro::SetDeltaTFormula(settings.DeltaTFormula);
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

  for (const ChainKey& key : kChain) {
    const std::size_t start = ValueStart(upper, key.key);
    if (start == std::string::npos) continue;
    if (ReadChainValue(line, start, key, settings)) return;
  }

  // The text keys, each tested against the same line.
  if (const std::size_t start = ValueStart(upper, "CitiesFile"); start != std::string::npos) {
    // Blanks inside stay: a folder such as "My Cities" is part of the name.
    std::string_view name = std::string_view(line).substr(start);
    const std::size_t first = name.find_first_not_of(' ');
    name = first == std::string_view::npos ? std::string_view() : name.substr(first);
    settings.CitiesFile = std::string(name.substr(0, name.find_last_not_of(' ') + 1));
    line.clear();
    upper.clear();
  }
  if (const std::size_t start = ValueStart(upper, "DeltaTFormula"); start != std::string::npos) {
    const std::string text = astro::RemoveBlanks(std::string_view(line).substr(start));
    if (!text.empty()) {
      line.clear();
      upper.clear();
      settings.DeltaTFormula = AcceptedFormula(text);
    }
  }
  if (const std::size_t start = ValueStart(upper, "MoonDLL"); start != std::string::npos) {
    std::string name = astro::RemoveBlanks(std::string_view(line).substr(start));
    // An empty name would leave the program without its lunar library.
    if (!name.empty()) settings.MoonDLL = std::move(name);
  }
  if (const std::size_t start = ValueStart(upper, "SunDLL"); start != std::string::npos) {
    // An empty name names no library: nothing to load, nothing to report.
    // A library named in place of the file's is bound after the file.
    std::string name = astro::RemoveBlanks(std::string_view(line).substr(start));
    if (!name.empty() && environment.sunLibraryOverride.empty()) {
      BindNamedSolarLibrary(std::move(name), settings, environment);
    }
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
  add("STEP_CALC", astro::RealToText(s.STEP_CALC, 5, 2));
  add("STEP_SHDW", astro::RealToText(s.STEP_SHDW, 5, 2));
  add("STEP_ANSICHT", astro::RealToText(s.STEP_ANSICHT, 5, 2));
  add("AKTZ_ANSICHT", astro::IntToText(s.AKTZ_ANSICHT, 4));
  add("AKTZ_SHDW", astro::IntToText(s.AKTZ_SHDW, 4));
  add("VIEWPOINT_SHDW", astro::IntToText(s.VIEWPOINT_SHDW, 1));
  add("SUCH_JAHRE", astro::IntToText(s.SUCH_JAHRE, 3));
  add("SHOW_GRDN", astro::IntToText(s.SHOW_GRDN, 3));
  add("SHOW_ERDE", astro::IntToText(s.SHOW_ERDE, 3));
  add("SHOW_Staat", astro::IntToText(s.SHOW_Staat, 3));
  add("SHOW_SPUR", astro::IntToText(s.SHOW_SPUR, 3));
  add("SHOW_UMBRA", astro::IntToText(s.SHOW_UMBRA, 3));
  add("SHOW_PUMBR", astro::IntToText(s.SHOW_PUMBR, 3));
  add("SHOW_CENTER", astro::IntToText(s.SHOW_CENTER, 3));
  // Only when set, so that a file of the default settings stays as before.
  if (s.SHOW_DTSIGMA > 0) add("SHOW_DTSIGMA", astro::IntToText(s.SHOW_DTSIGMA, 3));
  add("IntervallPUmbra", astro::IntToText(s.IntervallPUmbra, 2));
  add("Projektion", astro::IntToText(s.Projektion, 1));
  add("Window_XPOS", astro::IntToText(s.Window_XPOS, 4));
  add("Window_YPOS", astro::IntToText(s.Window_YPOS, 4));
  add("Window_XSize", astro::IntToText(s.Window_XSize, 4));
  add("Window_YSize", astro::IntToText(s.Window_YSize, 4));
  add("ShdwWnd_XSize", astro::IntToText(s.ShdwWnd_XSize, 4));
  add("ShdwWnd_YSize", astro::IntToText(s.ShdwWnd_YSize, 4));
  add("CitySize", astro::IntToText(s.CitySize, 3));
  add("StatusWndFont", astro::IntToText(s.StatusWndFont, 3));
  add("WaitNewText", astro::IntToText(s.WaitNewText, 5));
  add("NewCalcMethod", astro::IntToText(s.NewCalcMethod, 3));
  // Only when set, so that a file of the default settings stays as before.
  if (s.PreciseContacts > 0) add("PreciseContacts", astro::IntToText(s.PreciseContacts, 3));
  if (s.MoonEarthRU != kDefaultMoonEarthRU)
    add("MoonEarthRU", astro::RealToText(s.MoonEarthRU, 10, 7));
  if (s.MoonEarthRP != kDefaultMoonEarthRP)
    add("MoonEarthRP", astro::RealToText(s.MoonEarthRP, 10, 7));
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
  add("AspectXY", astro::RealToText(s.AspectXY, 8, 5));
  if (s.Part_Spur > 0) add("Part_Spur", astro::IntToText(s.Part_Spur, 4));
  if (astro::UpperCaseText(s.MoonDLL) != astro::UpperCaseText(kDefaultMoonLibraryName))
    add("MoonDLL", s.MoonDLL);
  if (!s.SunDLL.empty() && s.sunLibrary.IsLoaded() && lunar::SunRoutine != nullptr) {
    add("SunDLL", s.SunDLL);
  }
  if (!s.CitiesFile.empty()) add("CitiesFile", s.CitiesFile);
  if (s.DeltaTFormula && !s.DeltaTFormula->Text().empty()) {
    add("DeltaTFormula", s.DeltaTFormula->Text());
  }
  for (const std::string& name : s.CIA_Data) add("CIA_Data", name);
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
  PutDeltaTFormulaInForce(settings);
  return read;
}

bool SaveSettings(const std::string& fileName, Settings& settings) {
  const std::vector<std::string> lines = SettingsFileLines(settings);
  if (settings.sunLibrary.IsLoaded()) lunar::ReleaseSolarLibrary(settings.sunLibrary);
  // Written to a temporary file that replaces the old one only when complete.
  const bool written = astro::WriteTextLines(fileName, lines);
  lunar::ReleaseLunarLibrary(settings.moonLibrary);
  settings.DeltaTFormula.reset();
  PutDeltaTFormulaInForce(settings);
  settings.CIA_Data.clear();
  settings.MoonDLL.clear();
  settings.SunDLL.clear();
  settings.CitiesFile.clear();
  return written;
}

}  // namespace app
