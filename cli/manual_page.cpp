// The manual page selnara-cli(1), made from the command table so that it
// lists every sub-command and option as --help describes them.

#include "cli/manual_page.h"

#include "core/program/version.h"

namespace cli {

namespace {

// Text for a groff line: backslashes doubled as \e, hyphens as \-, and a
// line that would start with a control character guarded by \&.
std::string Roff(std::string_view text) {
  // Plain pass over the characters, so a text with several lines comes back with its line breaks
  // kept and each line guarded on its own. The name, synopsis, help and description texts of the
  // command table go through here before they reach the page.
  std::string out;
  bool lineStart = true;
  for (const char ch : text) {
    // The guard goes in before the character itself is copied: ".ini" becomes "\&.ini". Without it
    // groff would take the line as a macro call and drop it from the page.
    if (lineStart && (ch == '.' || ch == '\'')) out += "\\&";
    lineStart = ch == '\n';
    if (ch == '\\') {
      out += "\\e";
    } else if (ch == '-') {
      out += "\\-";
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

// Joins fixed sections around a middle part generated from the table. The fixed texts are already
// escaped by hand and must not pass through Roff, which would turn their font changes into visible
// backslashes.
std::string ManualPage(const std::vector<Command>& commands) {
  const std::string version = std::string(app::kProgramName) + " " + app::kProgramVersion;
  std::string m;
  // The quotes keep program name and version together as one argument of .TH; the empty argument
  // before them is the date.
  m += ".TH SELNARA\\-CLI 1 \"\" \"" + version + "\" \"User Commands\"\n";
  m += ".SH NAME\nselnara\\-cli \\- solar and lunar eclipse computations from the command line\n";
  m += ".SH SYNOPSIS\n.B selnara\\-cli\n.I COMMAND\n[\\fIOPTIONS\\fR]\n.br\n"
       ".B selnara\\-cli\n.I COMMAND\n.B \\-\\-help\n.br\n.B selnara\\-cli \\-\\-version\n";
  m += ".SH DESCRIPTION\n"
       "Runs the computations of Selnara, the desktop program for solar and lunar eclipses, "
       "without a window: the eclipse search, the visibility zone of a solar eclipse, the local "
       "circumstances at a place, the contacts of a lunar eclipse, the search for the next "
       "eclipse at a place and Delta\\-T.\n.PP\n"
       "Options take the GNU long form (\\fB\\-\\-name VALUE\\fR or \\fB\\-\\-name=VALUE\\fR). "
       "Dates are DD.MM.YYYY, times HH.MM or HH.MM.SS, coordinates decimal degrees, east and "
       "north positive. Results go to standard output, messages to standard error.\n";
  m += ".SH COMMANDS\n";
  for (const Command& c : commands) {
    m += ".SS " + Roff(c.name) + "\n";
    m += ".B selnara\\-cli " + Roff(c.name) + "\n" + Roff(c.synopsis) + "\n.PP\n";
    // No-fill mode keeps the line breaks and indented columns of the description, which groff
    // would otherwise run together into one paragraph.
    m += ".nf\n" + Roff(c.description) + "\n.fi\n";
    for (const OptionDef& o : CommandOptions(c)) {
      m += ".TP\n.B \\-\\-" + Roff(o.name);
      // A flag has an empty valueName and shows its name alone; an option with a value gets the
      // placeholder in italics after it, as in "--step MIN".
      if (!o.IsFlag()) m += " \\fI" + Roff(o.valueName) + "\\fR";
      m += '\n';
      m += Roff(o.help);
      m += '\n';
    }
  }
  m += ".SH FILES\n"
       ".TP\n.I selnara.ini\n"
       "The program's settings (Delta\\-T formula, time step, search years, the Moon's radii, "
       "the names of the lunar and solar libraries). Read from the directory of selnara\\-cli "
       "when that directory may be written (a build tree, an unpacked copy); for an installed "
       "program from \\fI$XDG_CONFIG_HOME/selnara/selnara.ini\\fR (by default "
       "\\fI~/.config/selnara/\\fR), which the program writes. Never written by selnara\\-cli.\n"
       ".TP\n.I liblunor.so\n"
       "The lunar ephemeris library, loaded from the directory of selnara\\-cli.\n";
  // These numbers are literal text, not taken from the kExit constants, so a change to a constant
  // has to be repeated here.
  m += ".SH EXIT STATUS\n"
       ".TP\n.B 0\ndone\n.TP\n.B 1\nbad input: the message names the argument; nothing is "
       "computed\n.TP\n.B 2\nthe lunar library is not bound\n.TP\n.B 3\nno eclipse found\n"
       ".TP\n.B 4\nthe results could not be written\n";
  return m;
}

}  // namespace cli
