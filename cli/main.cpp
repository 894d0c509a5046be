// selnara-cli: the eclipse computations of Selnara from the command line.
//
//   selnara-cli COMMAND [OPTIONS]      selnara-cli COMMAND --help
//
// Results go to standard output, messages to standard error. Exit status:
// 0 done, 1 bad input, 2 lunar library not bound, 3 no eclipse found,
// 4 the results could not be written.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program/version.h"
#include "cli/commands.h"
#include "cli/manual_page.h"

namespace cli {

const std::vector<Command>& Commands() {
  // Built on the first call and kept for the whole run. Each caller gets the same vector, so
  // iterators taken from separate calls can be compared and a found Command stays valid. The order
  // here is the order of the list in the overall help.
  static const std::vector<Command> commands = {
      SearchCommand(),    PathCommand(),   LocalCommand(),  LunarCommand(),
      WhereNextCommand(), DeltaTCommand(), ReportCommand(), SkyCommand(),
#ifdef SELNARA_CLI_MAP
      MapCommand(),
#endif
  };
  return commands;
}

namespace {

constexpr char kProgram[] = "selnara-cli";

std::string OverallHelp() {
  std::string text = std::string("Usage: ") + kProgram +
                     " COMMAND [OPTIONS]\n"
                     "Selnara's eclipse computations from the command line. Commands:\n";
  // Takes the names from the table, so a command added there shows up here without further change.
  for (const Command& c : Commands()) text += "  " + std::string(c.name) + "\n";
  text += std::string("'") + kProgram +
          " COMMAND --help' describes each. Options take the GNU long form\n"
          "(--name VALUE or --name=VALUE). The lunar library is read from the\n"
          "directory of " +
          kProgram +
          ", selnara.ini from there too or, for an installed program, from\n"
          "~/.config/selnara/ (or $XDG_CONFIG_HOME/selnara/); the file is never written.\n"
          "--version prints the version, --manual-page the manual page (groff).\n"
          "Exit status: 0 done, 1 bad input, 2 lunar library not bound, 3 no eclipse\n"
          "found, 4 the results could not be written.\n";
  return text;
}

// "Usage: selnara-cli NAME" and the synopsis, wrapped at bracket groups.
std::string UsageLines(const Command& c) {
  constexpr std::size_t kLineWidth = 79;
  const std::string head = std::string("Usage: ") + kProgram + " " + std::string(c.name) + " ";
  std::vector<std::string> groups;
  std::string group;
  int depth = 0;
  for (const char ch : c.synopsis) {
    // A blank splits only outside brackets: "--date DD.MM.YYYY" gives two groups, while
    // "[--delta-t SEC]" stays whole and is never broken across lines.
    if (ch == ' ' && depth == 0) {
      if (!group.empty()) groups.push_back(group);
      group.clear();
      continue;
    }
    // Depth counts open brackets, so nested groups stay together too; the synopsis must close each
    // bracket it opens, or the rest becomes one group.
    depth += ch == '[' ? 1 : (ch == ']' ? -1 : 0);
    group += ch;
  }
  if (!group.empty()) groups.push_back(group);
  std::string text = head;
  std::size_t used = head.size();
  for (const std::string& g : groups) {
    // The first group on a line is placed even when it is too long, which avoids an empty line.
    // For "lunar" the head takes 25 columns and the text reaches column 71 after "[--delta-t
    // SEC]"; the 20 characters of "[--format text|json]" and a blank would make 92, above 79, so
    // that group starts a new line indented by 25.
    if (used > head.size() && used + 1 + g.size() > kLineWidth) {
      text += '\n';
      text.append(head.size(), ' ');
      used = head.size();
    } else if (used > head.size()) {
      text += ' ';
      ++used;
    }
    text += g;
    used += g.size();
  }
  return text + "\n";
}

std::string CommandHelp(const Command& c) {
  return UsageLines(c) + std::string(c.description) + "\n\nOptions:\n" + OptionsHelp(CommandOptions(c));
}

// The value of a library option; a given option must name a file.
std::string LibraryOption(const ParsedOptions& options, std::string_view name) {
  const std::optional<std::string> file = options.Value(name);
  // An empty name stands for "use the file of the settings" further on, so an empty value given
  // explicitly is refused here rather than taken as no option.
  if (file && file->empty()) throw UsageError("--" + std::string(name) + ": no file named");
  return file.value_or(std::string());
}

bool Write(const std::string& text, std::FILE* stream) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // The flush comes first in the condition so that it runs even after a short write. Output is
  // buffered, and a full disk may show only at this point.
  return std::fflush(stream) == 0 && written && std::ferror(stream) == 0;
}

// Turns the outcome of the write into the exit status, so a successful computation whose output is
// lost still ends with kExitOutput.
int Finish(const std::string& out) {
  if (!Write(out, stdout)) {
    std::fprintf(stderr, "%s: the results could not be written to standard output\n", kProgram);
    return kExitOutput;
  }
  return kExitOk;
}

int Main(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fprintf(stderr, "%s: no command given\n%s", kProgram, OverallHelp().c_str());
    return kExitUsage;
  }
  const std::string& name = args.front();
  if (name == "--version") {
    return Finish(std::string(kProgram) + " (" + app::kProgramName + ") " + app::kProgramVersion +
                  "\n");
  }
  if (name == "--manual-page") return Finish(ManualPage(Commands()));
  if (name == "--help" || name == "help") {
    // "help NAME" and "--help NAME" describe one command; arguments after the name are ignored.
    if (args.size() > 1) {
      for (const Command& c : Commands()) {
        if (c.name == args[1]) return Finish(CommandHelp(c));
      }
      std::fprintf(stderr, "%s: unknown command '%s'\nTry '%s --help'.\n", kProgram,
                   args[1].c_str(), kProgram);
      return kExitUsage;
    }
    return Finish(OverallHelp());
  }
  const auto command = std::find_if(Commands().begin(), Commands().end(),
                                    [&](const Command& c) { return c.name == name; });
  if (command == Commands().end()) {
    std::fprintf(stderr, "%s: unknown command '%s'\nTry '%s --help'.\n", kProgram, name.c_str(),
                 kProgram);
    return kExitUsage;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Looked for before the options are parsed, so help appears even when other options are wrong or
  // required ones are absent.
  if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
    return Finish(CommandHelp(*command));
  }
  try {
    const ParsedOptions options = ParseOptions(rest, CommandOptions(*command));
    Environment env;
    // Must precede the command's run, because the names are read when the command calls Load.
    env.NameLibraries(LibraryOption(options, kMoonLibraryOption.name),
                      LibraryOption(options, kSunLibraryOption.name));
    std::string out;
    // The command appends its results to a string that is written only after it returns. One that
    // throws halfway therefore leaves standard output empty.
    command->run(options, env, out);
    return Finish(out);
  } catch (const UsageError& e) {
    // Bad usage also gets a pointer to the command's help; the failures caught below print their
    // message alone and bring their own status.
    std::fprintf(stderr, "%s %s: %s\nTry '%s %s --help'.\n", kProgram, name.c_str(), e.what(),
                 kProgram, name.c_str());
    return kExitUsage;
  } catch (const CommandFailure& e) {
    std::fprintf(stderr, "%s %s: %s\n", kProgram, name.c_str(), e.what());
    return e.Status();
  }
}

}  // namespace

}  // namespace cli

int main(int argc, char** argv) {
  try {
    // Drops the program name, so the first element is the command.
    return cli::Main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    // Last resort for exceptions that the handlers around the command do not catch, such as
    // std::bad_alloc, or that arise outside them; they end with status 1.
    std::fprintf(stderr, "selnara-cli: %s\n", e.what());
    return cli::kExitUsage;
  }
}
