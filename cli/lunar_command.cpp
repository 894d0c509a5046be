// lunar: the umbral contacts of one lunar eclipse.

#include <cmath>
#include <optional>

#include "core/astro/text_forms.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/eclipse/lunar_eclipse.h"
#include "core/eclipse/search.h"

namespace cli {

namespace {

namespace ld = eclipse::lunar_dialog;

// One printed instant: UT hours of day and the UT date, or none.
struct Instant {
  bool present = false;
  double etHours = -1;  // as the contact search gives it
  eclipse::ContactInstant ut;
};

// The contact of a button as the dialog's button puts it into its date and
// time fields: less Delta-T, on the date that goes with it.
Instant ButtonInstant(const eclipse::LunarContactSet& s, int button, double deltaTSeconds,
                      double etHours) {
  Instant i;
  const std::optional<eclipse::ContactInstant> at =
      eclipse::ContactButtonInstant(s, button, deltaTSeconds);
  if (!at) return i;
  i.present = true;
  i.etHours = etHours;
  i.ut = *at;
  return i;
}

// Middle of two times of day (hours), across midnight when b < a.
double Middle(double a, double b) {
  double m = b >= a ? (a + b) / 2.0 : (a + b + 24.0) / 2.0;
  if (m >= 24.0) m -= 24.0;
  return m;
}

// Whether the lunar eclipse list holds an eclipse (penumbral ones included)
// within half a day of the ET instant.
bool ListedLunarEclipseNear(const astro::CalendarDate& date, double etHours) {
  constexpr double kNearDays = 0.5;
  eclipse::EclipseList list;
  eclipse::SearchEclipses(date.year - 1, date.year + 1, true, list);
  const double jd = astro::JulianDay(date) + etHours / 24.0;
  for (const eclipse::EclipseEntry& e : list) {
    const double listed =
        astro::JulianDay({e.day, e.month, e.year}) + astro::FromPacked(e.time / 100.0) / 24.0;
    if (std::abs(listed - jd) <= kNearDays) return true;
  }
  return false;
}

std::string TimeLine(std::string_view key, const Instant& i) {
  return std::string(key) + "\t" + (i.present ? eclipse::TimeText(i.ut.hours) : "-1") + "\n";
}

std::string InstantJson(const Instant& i) {
  if (!i.present) return "null";
  return JsonObject()
      .Number("ut", i.ut.hours)
      .Raw("date", JsonDate(i.ut.date))
      .Number("et", i.etHours)
      .Str();
}

void Run(const ParsedOptions& options, Environment& env, std::string& out) {
  const astro::CalendarDate date = ReadEclipseDateOption(options);
  const TimeOfDay time = ReadTime("time", Required(options, "time"));
  const std::optional<double> deltaT = ReadDeltaTOption(options);
  const std::string format = options.Value("format")
                                 ? ReadChoice("format", *options.Value("format"), {"text", "json"})
                                 : "text";
  env.Load();
  const double deltaTSeconds =
      deltaT ? *deltaT : ProposedDeltaTSeconds(env.DeltaTRule(), date, time.hours);
  eclipse::LocalState state = env.MakeLocalState();
  const eclipse::LunarDialogContent c = eclipse::ComputeLunarContacts(state, date, time.packed);
  const eclipse::LunarContactSet& s = c.contacts;

  // The dialog keeps the greatest eclipse in TotalEnd when there is no
  // totality; here total_begin and total_end are -1 then, and greatest holds
  // it. For a total eclipse the contact search stops at the end of totality
  // and the greatest eclipse is taken as the middle of totality.
  const bool umbral = s.partialBegin >= 0 && s.partialEnd >= 0;
  if (!umbral && !ListedLunarEclipseNear(date, time.hours)) {
    throw CommandFailure(kExitNoEclipse, NoEclipseFoundText());
  }
  const bool total = umbral && s.totalBegin >= 0;
  const Instant partialBegin =
      umbral ? ButtonInstant(s, ld::kPartialBegin, deltaTSeconds, s.partialBegin) : Instant{};
  const Instant totalBegin =
      total ? ButtonInstant(s, ld::kTotalBegin, deltaTSeconds, s.totalBegin) : Instant{};
  const Instant totalEnd =
      total ? ButtonInstant(s, ld::kTotalEnd, deltaTSeconds, s.totalEnd) : Instant{};
  const Instant partialEnd =
      umbral ? ButtonInstant(s, ld::kPartialEnd, deltaTSeconds, s.partialEnd) : Instant{};
  eclipse::LunarContactSet forGreatest = s;
  forGreatest.totalEnd = total ? Middle(s.totalBegin, s.totalEnd) : s.greatestTime;
  const Instant greatest =
      ButtonInstant(forGreatest, ld::kTotalEnd, deltaTSeconds, forGreatest.totalEnd);

  if (format == "json") {
    out += JsonObject()
               .Raw("partial_begin", InstantJson(partialBegin))
               .Raw("total_begin", InstantJson(totalBegin))
               .Raw("total_end", InstantJson(totalEnd))
               .Raw("partial_end", InstantJson(partialEnd))
               .Raw("greatest", InstantJson(greatest))
               .Raw("date", JsonDate(greatest.ut.date))
               .Number("delta_t", deltaTSeconds)
               .Number("umbral_obscuration", s.maxObscuration)
               .Str() +
           "\n";
    return;
  }
  out += TimeLine("partial_begin", partialBegin) + TimeLine("total_begin", totalBegin) +
         TimeLine("total_end", totalEnd) + TimeLine("partial_end", partialEnd) +
         TimeLine("greatest", greatest);
  out += "date\t" + astro::FormatDate(greatest.ut.date) + "\n";
  out += "delta_t\t" + astro::RealToText(deltaTSeconds, 0, 1) + "\n";
}

}  // namespace

Command LunarCommand() {
  return {
      "lunar",
      "--date DD.MM.YYYY --time HH.MM [--delta-t SEC] [--format text|json]",
      "Computes the umbral contacts of the lunar eclipse near the given instant (the\n"
      "date and ET time of the search list) as the lunar eclipse dialog does, and\n"
      "prints them in UT as its contact buttons put them into its time field:\n"
      "  partial_begin, total_begin, total_end, partial_end, greatest\n"
      "each with a tab and hh.mm.ss (-1 when the eclipse has no such phase; the\n"
      "greatest eclipse of a total eclipse is the middle of totality), then\n"
      "date<TAB>DD.MM.YYYY (UT, of the greatest eclipse) and delta_t<TAB>seconds.\n"
      "The penumbral phase is not computed. json adds ET hours and each UT date.\n"
      "Exit status 3 when neither the Moon enters the umbra nor the lunar eclipse\n"
      "list holds an eclipse within half a day of the instant.",
      {kEclipseDateOption, kEclipseTimeOption, kDeltaTOption, kTextJsonFormatOption, kHelpOption},
      Run};
}

}  // namespace cli
