// deltat: Delta-T of an instant by the rule in force or by a given formula.

#include <memory>
#include <optional>

#include "core/astro/delta_t.h"
#include "core/astro/formula.h"
#include "core/astro/formula_delta_t.h"
#include "cli/commands.h"
#include "cli/output.h"

namespace cli {

namespace {

// Significant digits of the printed values.
constexpr int kDigits = 10;

// Joins the recorded codes with commas, so codes 1 and 2 give "1,2". A formula without errors
// gives "none", which keeps the field after the tab from being empty.
std::string ErrorCodesText(const astro::Formula& f) {
  std::string text;
  for (astro::FormulaError code : f.ErrorCodes()) {
    if (!text.empty()) text += ',';
    text += std::to_string(static_cast<int>(code));
  }
  return text.empty() ? "none" : text;
}

// Reads the options and checks the formula before the environment is loaded, then picks the rule,
// evaluates it once and prints that value as text or JSON.
void Run(const ParsedOptions& options, Environment& env, std::string& out) {
  const astro::CalendarDate date = ReadEclipseDateOption(options);
  const std::optional<std::string> timeText = options.Value("time");
  const double hours = timeText ? ReadTime("time", *timeText).hours : 0.0;
  const std::optional<std::string> formulaText = options.Value("formula");
  if (formulaText) {
    const astro::FormulaCheck check = astro::CheckFormulaText(*formulaText);
    if (!check.accepted) {
      throw UsageError("--formula: '" + *formulaText + "': " + check.message + " (selection end " +
                       std::to_string(check.selectionEnd) + ")");
    }
  }
  const std::string format = options.Value("format")
                                 ? ReadChoice("format", *options.Value("format"), {"text", "json"})
                                 : "text";
  env.Load();

  // As the settings dialog puts an accepted formula in force: the text as
  // typed, and a check evaluation that declares the names it uses. An empty
  // formula puts none in force, which leaves the built-in rule. Without
  // --formula the rule of the settings applies.
  std::shared_ptr<astro::Formula> formula;
  astro::DeltaTRule rule = env.DeltaTRule();
  // Three cases: without the option the rule from the settings stays, with an empty text the rule
  // is made from a null formula, and otherwise from the formula just prepared.
  if (formulaText) {
    if (!formulaText->empty()) {
      formula = astro::CreateFormula();
      formula->SetFormulaText(*formulaText);
      formula->Evaluate(true);
    }
    rule = astro::FormulaDeltaTRule(formula);
  }
  // Noon on 1 January 2000 gives t = 1, being 36525 days after the epoch; without a time the hours
  // are 0, half a day earlier.
  const double t = astro::CenturiesFromDate(date, hours);
  // Must come before the output below, which reads the formula's error codes after this
  // evaluation.
  const double seconds = rule(t);

  if (format == "json") {
    JsonObject json;
    json.Number("deltat", seconds);
    // An empty formula still prints t, but value and errors need a formula object and are left
    // out.
    if (formulaText) {
      json.Number("t", t);
      if (formula) {
        // Builds a JSON array by hand. The opening bracket already counts as one character, so a
        // comma is added only from the second code on: "[1", then "[1,2". No codes give "[]",
        // where the text output says "none".
        std::string codes = "[";
        for (astro::FormulaError code : formula->ErrorCodes()) {
          if (codes.size() > 1) codes += ',';
          codes += std::to_string(static_cast<int>(code));
        }
        json.Number("value", seconds).Raw("errors", codes + "]");
      }
    }
    out += json.Str() + "\n";
    return;
  }
  out += "deltat\t" + Significant(seconds, kDigits) + "\n";
  if (formulaText) {
    out += "t\t" + Significant(t, kDigits) + "\n";
    if (formula) {
      out += "value\t" + Significant(seconds, kDigits) + "\n";
      out += "errors\t" + ErrorCodesText(*formula) + "\n";
    }
  }
}

}  // namespace

// The help option must stay last in this list, because CommandOptions looks at the last entry to
// insert the shared library options before it.
Command DeltaTCommand() {
  return {"deltat",
          "--date DD.MM.YYYY [--time HH.MM] [--formula TEXT] [--format text|json]",
          "Prints deltat<TAB>seconds: Delta-T (ET - UT) at the instant by the rule in\n"
          "force, the DeltaTFormula of selnara.ini or else the built-in rule. With\n"
          "--formula the given formula in t (Julian centuries since 1900 January 0.5)\n"
          "is checked as the settings dialog checks it and used instead; a refused\n"
          "formula gives the dialog's message and the end of the selection it marks\n"
          "(exit status 1). Then also t<TAB>T, value<TAB>the formula's value and\n"
          "errors<TAB>the codes its evaluation recorded (1 overflow, 2 division by\n"
          "zero, 3 root of a negative number, 4 logarithm, 5 arc sine or cosine,\n"
          "9 syntax), or none. An empty --formula \"\" takes the built-in rule.",
          {{"date", "DD.MM.YYYY", "date"},
           {"time", "HH.MM", "time of day (HH.MM or HH.MM.SS, default 00.00)"},
           {"formula", "TEXT", "Delta-T formula in t, seconds"},
           kTextJsonFormatOption,
           kHelpOption},
          Run};
}

}  // namespace cli
