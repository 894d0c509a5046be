// where-next: the next deep solar eclipse at one place.

#include <optional>

#include "core/astro/text_forms.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/eclipse/location_search.h"
#include "core/eclipse/search.h"

namespace cli {

namespace {

constexpr double kMaxChangePerYear = 100.0;

// Answers the search's question with Yes and computes the accepted eclipse's
// zone as the program then shows it. An eclipse dated after the last year
// stops the search unanswered.
class Host : public eclipse::LocationSearchHost {
 public:
  Host(const Environment& env, int lastYear) : env_(env), lastYear_(lastYear) {}

  void SetText(int control, const std::string& text) override {
    if (control != eclipse::kProgressDateControl) return;
    astro::CalendarDate d;
    astro::ParseDate(text, d);
    if (d.year > lastYear_) stop_ = true;
  }
  bool StopRequested() const override { return stop_; }
  bool Ask(const std::string&) override { return !stop_; }
  void ShowSolarEclipse(const astro::CalendarDate& date, double etHours,
                        double deltaTHours) override {
    zone_ = ComputeZone(env_, date, etHours, deltaTHours * 3600.0, eclipse::kLocationSearchPathStep,
                        true);
  }
  const std::optional<PathRun>& Zone() const { return zone_; }

 private:
  const Environment& env_;
  int lastYear_;
  bool stop_ = false;
  std::optional<PathRun> zone_;
};

void Run(const ParsedOptions& options, Environment& env, std::string& out) {
  const bool packed = options.Has("packed");
  eclipse::LocationSearchRequest request;
  request.latitude = ReadAngle("lat", Required(options, "lat"), packed, 90.0);
  request.longitude = ReadAngle("lon", Required(options, "lon"), packed, 180.0);
  request.startYear = ReadInteger("from", Required(options, "from"), eclipse::kFirstSearchYear,
                                  eclipse::kLastSearchYear);
  if (const std::optional<std::string> p = options.Value("min-obscuration")) {
    request.minObscuration = ReadNumber("min-obscuration", *p, 0.0, 100.0);
  }
  const std::optional<std::string> start = options.Value("delta-t-start");
  const std::optional<std::string> change = options.Value("delta-t-change");
  if (start.has_value() != change.has_value()) {
    throw UsageError("options '--delta-t-start' and '--delta-t-change' go together");
  }
  if (start) {
    request.automaticDeltaT = false;
    request.deltaTStartSeconds =
        ReadNumber("delta-t-start", *start, -kMaxDeltaTSeconds, kMaxDeltaTSeconds);
    request.deltaTChangePerYear =
        ReadNumber("delta-t-change", *change, -kMaxChangePerYear, kMaxChangePerYear);
  }
  int lastYear = eclipse::kLastSearchYear;
  if (const std::optional<std::string> to = options.Value("to")) {
    lastYear = ReadInteger("to", *to, request.startYear, eclipse::kLastSearchYear);
  }
  const std::string format = options.Value("format")
                                 ? ReadChoice("format", *options.Value("format"), {"text", "json"})
                                 : "text";
  env.Load();

  eclipse::LocalState state = env.MakeLocalState();
  eclipse::EclipseList list;
  Host host(env, lastYear);
  const eclipse::LocationSearchResult result =
      eclipse::RunLocationSearch(state, list, request, host);
  if (!result.accepted || !host.Zone()) {
    throw CommandFailure(kExitNoEclipse,
                         "no eclipse reaches " + astro::RealToText(request.minObscuration, 0, 1) +
                             " % at the place up to the year " + std::to_string(lastYear));
  }
  const eclipse::EclipseEntry& e = result.entry;
  const PathRun& zone = *host.Zone();
  if (format == "json") {
    JsonObject json;
    json.Text("eclipse", eclipse::EclipseEntryText(e, true))
        .Raw("date", JsonDate({e.day, e.month, e.year}))
        .Number("et_time", e.time / 100.0)
        .Number("kind", e.kind)
        .Text("kind_text", eclipse::EclipseKindText(e, true))
        .Number("obscuration", result.obscuration)
        .Number("examined", static_cast<double>(result.examined));
    AddZoneSummaryJson(zone, json);
    out += json.Str() + "\n";
    return;
  }
  out += "eclipse\t" + eclipse::EclipseEntryText(e, true) + "\n";
  out += "obscuration\t" + astro::RealToText(result.obscuration, 0, 1) + "\n";
  out += "delta_t\t" + astro::RealToText(zone.deltaTSeconds, 0, 1) + "\n";
  out += "examined\t" + std::to_string(result.examined) + "\n";
  out += ZoneSummaryLines(zone);
}

}  // namespace

Command WhereNextCommand() {
  return {"where-next",
          "--lat DEG --lon DEG --from YEAR [--packed] [--min-obscuration P] "
          "[--delta-t-start SEC --delta-t-change SEC] [--to YEAR] [--format text|json]",
          "Walks the solar eclipses with an umbral or antumbral phase from the start of\n"
          "YEAR on, as the program's location search does, and takes the first whose\n"
          "greatest obscuration at the place reaches P percent; then computes its zone\n"
          "as the program shows it (step 0.2 min). Prints\n"
          "  eclipse<TAB>list line, obscuration<TAB>percent, delta_t<TAB>seconds,\n"
          "  examined<TAB>eclipses examined, greatest, longest_duration, points\n"
          "(the last three as the path command). Exit status 3 when none is found up\n"
          "to the year given with --to (or 9999).",
          {{"lat", "DEG", "latitude, degrees north positive"},
           {"lon", "DEG", "longitude, degrees east positive"},
           {"packed", "", "coordinates in the packed form d.mmss"},
           {"from", "YEAR", "first year, -4000 ... 9999"},
           {"min-obscuration", "P", "least greatest obscuration, percent, 0 ... 100 (default 98)"},
           {"delta-t-start", "SEC",
            "Delta-T in the first year instead of the rule in force, -99999 ... 99999"},
           {"delta-t-change", "SEC", "its change per year, -100 ... 100"},
           {"to", "YEAR", "give up after this year, at most 9999 (default 9999)"},
           kTextJsonFormatOption,
           kHelpOption},
          Run};
}

}  // namespace cli
