// local: the local circumstances of a solar eclipse at one place.

#include <cmath>

#include "core/astro/text_forms.h"
#include "core/astro/text_utils.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/eclipse/data_window_content.h"
#include "core/eclipse/precise_contacts.h"

namespace cli {

namespace {

namespace dw = eclipse::data_window;

// The data window's fields in the order of the printed lines.
constexpr int kFieldOrder[] = {dw::kLatitude,      dw::kLongitude,
                               dw::kTime,          dw::kDate,
                               dw::kBegin,         dw::kEnd,
                               dw::kSecondContact, dw::kThirdContact,
                               dw::kValueLabel,    dw::kDurationOrObscuration,
                               dw::kPhase,         dw::kSpeed,
                               dw::kShadowDiameter};

// A field the content does not hold gives an empty text, so callers can ask for any id without
// testing first.
std::string FieldText(const eclipse::DataWindowContent& c, int id) {
  const auto it = c.texts.find(id);
  return it == c.texts.end() ? std::string() : it->second;
}

// Decimal hours of a time text "hh.mm.ss"; NaN for " ------ " and "---".
double HoursOfText(const std::string& text) {
  // Blanks are removed before parsing, and the outcome counts only if the text also holds a digit
  // and no "--". So "12.30.36" gives 12.51, while "---" gives NaN whatever the parser made of it.
  const astro::ClockTime t = astro::ParseClockTime(astro::RemoveBlanks(text));
  const bool looksLikeTime =
      text.find_first_of("0123456789") != std::string::npos && text.find("--") == std::string::npos;
  return looksLikeTime && t.valid ? t.hours : std::nan("");
}

// A distance as its text shows it, to 0.1 km.
double TenthsAsShown(double km) {
  std::size_t pos = 0;
  const astro::NumberRead n = astro::NextNumber(astro::RealToText(km, 6, 1), pos);
  return n.kind == astro::NumberKind::kError ? std::nan("") : n.value;
}

// The text form: one line "ID<TAB>text" for each field of the data window,
// then its caption and phase level.
std::string LocalText(const eclipse::LocalResult& r) {
  const eclipse::DataWindowContent c = eclipse::DataWindowContentOf(r);
  std::string out;
  for (int id : kFieldOrder) out += std::to_string(id) + "\t" + FieldText(c, id) + "\n";
  out += "caption\t" + c.caption + "\n";
  out += "phase_level\t" + std::to_string(c.phaseLevel) + "\n";
  return out;
}

// The JSON form: the numbers with the data window's texts. time_ut is the
// shown instant as the data window keeps it (a float), begin the first
// contact as it keeps it; end and the inner contacts are the instants their
// texts show (cut to the second, null without one). duration is the packed
// minutes.seconds of the text, obscuration its tenths of a percent; path
// width and distance are given to 0.1 km as the texts show them. Precise
// instants are rounded to the second first, as the texts are.
std::string LocalJson(const eclipse::LocalResult& r, double deltaTSeconds, int method,
                      bool precise) {
  const eclipse::DataWindowContent c = eclipse::DataWindowContentOf(r);
  const bool central = eclipse::IsCentral(r);
  const double none = std::nan("");
  JsonObject texts;
  for (int id : kFieldOrder) texts.Text(std::to_string(id), FieldText(c, id));
  return JsonObject()
      .Text("caption", c.caption)
      .Number("phase_level", c.phaseLevel)
      .Number("latitude", r.latitude)
      .Number("longitude", r.longitude)
      .Raw("date", JsonDate(r.date))
      .Number("time_ut", c.point.timeUt)
      .Number("begin", c.firstContact)
      .Number("end", HoursOfText(FieldText(c, dw::kEnd)))
      .Number("second_contact", HoursOfText(FieldText(c, dw::kSecondContact)))
      .Number("third_contact", HoursOfText(FieldText(c, dw::kThirdContact)))
      .Raw("central", central ? "true" : "false")
      .Number("duration", central ? c.point.duration / 100.0 : none)
      .Number("obscuration", central ? none : c.point.duration / 10.0)
      .Text("phase", FieldText(c, dw::kPhase))
      .Number("speed_km_h", central ? r.speedKmH : none)
      .Number("shadow_diameter_km", central ? r.shadowDiameterKm : none)
      .Number("path_width_km", central ? TenthsAsShown(r.pathWidthKm) : none)
      .Number("distance_km", central ? TenthsAsShown(r.distanceKm) : none)
      .Number("delta_t", deltaTSeconds)
      .Number("method", method)
      .Raw("precise", precise ? "true" : "false")
      .Raw("texts", texts.Str())
      .Str();
}

void Run(const ParsedOptions& options, Environment& env, std::string& out) {
  const astro::CalendarDate date = ReadEclipseDateOption(options);
  const TimeOfDay time = ReadTime("time", Required(options, "time"));
  const bool packed = options.Has("packed");
  const double lat = ReadAngle("lat", Required(options, "lat"), packed, 90.0);
  const double lon = ReadAngle("lon", Required(options, "lon"), packed, 180.0);
  const std::optional<std::string> methodText = options.Value("method");
  const int method = methodText ? ReadInteger("method", *methodText, 0, 1) : 0;
  const std::optional<double> step = ReadStepOption(options);
  const std::optional<double> deltaT = ReadDeltaTOption(options);
  const std::string format = options.Value("format")
                                 ? ReadChoice("format", *options.Value("format"), {"text", "json"})
                                 : "text";
  env.Load();
  // The program takes the exact method only for NewCalcMethod = 1.
  const int useMethod = methodText ? method : (env.Settings().NewCalcMethod == 1 ? 1 : 0);
  const double deltaTSeconds =
      deltaT ? *deltaT : ProposedDeltaTSeconds(env.DeltaTRule(), date, time.hours);
  const PathRun run =
      ComputeZone(env, date, time.hours, deltaTSeconds, step ? *step : env.SettingsStep(), true);

  eclipse::LocalState state = env.MakeLocalState();
  const double deltaTHours = deltaTSeconds / 3600.0;
  const bool precise = PreciseContactsWanted(options, env);
  const eclipse::LocalResult r =
      eclipse::LocalCircumstancesAt(state, run.list, lat, lon, deltaTHours, {useMethod, precise});
  out += format == "json" ? LocalJson(r, deltaTSeconds, useMethod, precise) + "\n" : LocalText(r);
}

}  // namespace

// The description lists the field numbers in the order of kFieldOrder, so a change there has to be
// repeated here. The help option stays last, where CommandOptions expects it.
Command LocalCommand() {
  return {"local",
          "--date DD.MM.YYYY --time HH.MM --lat DEG --lon DEG [--packed] [--method 0|1] "
          "[--precise] [--delta-t SEC] [--step MIN] [--format text|json]",
          "Computes the eclipse's visibility zone as the path command does (date and ET\n"
          "time name the eclipse as the search list gives them), then the local\n"
          "circumstances at the place as the data window \"Finsternisdaten\" shows them:\n"
          "one line ID<TAB>text for each of the fields 231 latitude, 232 longitude,\n"
          "233 time (UT), 242 date, 239 begin, 240 end, 251 2nd contact, 252 3rd\n"
          "contact, 241 label, 234 duration or obscuration, 235 phase, 236 speed,\n"
          "237 shadow diameter / path width, then caption<TAB>... and phase_level<TAB>N\n"
          "(1 none, 3 partial, 7 central or above 99 %). Texts keep the window's blanks.\n"
          "json gives the same as numbers (hours UT, km, percent) plus the texts.\n"
          "--precise finds the four contacts and greatest eclipse to the second in the\n"
          "topocentric geometry (with the precise libraries lunor_elp and sol_vsop87).\n"
          "Exit status 3 when no eclipse is found near the instant.",
          {kEclipseDateOption,
           kEclipseTimeOption,
           {"lat", "DEG", "latitude, degrees north positive"},
           {"lon", "DEG", "longitude, degrees east positive"},
           {"packed", "", "coordinates in the packed form d.mmss (48.1230 = 48 deg 12' 30\")"},
           kMethodOption,
           kPreciseOption,
           kDeltaTOption,
           kStepOption,
           kTextJsonFormatOption,
           kHelpOption},
          Run};
}

}  // namespace cli
