// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/command_line.h"

#include "shared/string_ops.h"
#include "shared/toolkit_options.h"
#include "shared/translation.h"

#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

// Turns the publisher's arguments into a PublishCommandLine: the run that is wanted with its
// argument and options, or a text to print. ParsePublishCommandLine lets Qt's parser read the
// words, settles on one mode from the long options or the slash switch, then checks the other
// options against that mode. The first problem found ends the parse through Failure, whose result
// carries only the message. AnswerAtOnce prints such a message, the help or the version and gives
// the exit code; for a real run it gives none, and the caller goes on.
constexpr int kMostConnections = 16;

// A constant can only hold the English text; the parse passes it to Tr() under the same context,
// so the context named here and the one used there must agree.
constexpr const char* kUsage = TR_MARK("CommandLine",
    "Usage: publish /b FOLDER | --browse FOLDER     the publisher's window on a base folder\n"
    "       publish /q | --queue                    send the files the editor listed (Quick Publish)\n"
    "       publish /l PROFILE | --load PROFILE     the window with a publish profile's files\n"
    "       publish /u PROFILE | --upload PROFILE   send a profile's files, without a window\n"
    "       publish --sync FOLDER [--dry-run] [--delete [--max-delete N]] [--exclude PATTERN]...\n"
    "                                               send what changed in a base folder, without a window\n");

// The limits and exit codes told here are plain text: a change to the kExit values or to the
// checks of the parse has to be repeated in it.
constexpr const char* kDescription = TR_MARK("CommandLine",
    "Tamberly's publisher: it sends the files of a web site to its FTP or SFTP server. The\n"
    "connection is the one of the editor's base folder (found by the profile's or the sync's\n"
    "folder), else the one the editor handed over. Without a window, progress goes to standard\n"
    "output and messages to standard error; every question takes the answer that changes\n"
    "nothing, unless an option below answers it, and is printed with its answer.\n"
    "\n"
    "--sync sends each file that is new or changed since it was last sent (its time or size\n"
    "is no longer what it was when it was sent), or missing on the server where the run lists\n"
    "it (for binary files also one of another size there), never following a link out of\n"
    "FOLDER. Nothing private is sent: version-control folders, .env files, editors' backups\n"
    "and temporaries, .DS_Store and Thumbs.db are left out, and so is whatever the site's\n"
    ".publishignore (gitignore patterns, in FOLDER) or --exclude names. --delete refuses to\n"
    "empty the site or to delete more than half of its files unless --max-delete allows it.\n"
    "An address sftp://HOST[:PORT] speaks SFTP, checking the server's key against\n"
    "~/.ssh/known_hosts.\n"
    "\n"
    "The lines of a dry run that name what it would do (send NAME, delete NAME) and those that\n"
    "name what is not published (skip NAME: reason) are for scripts to read: they stay English\n"
    "in every language. The rest speaks the desktop's language (LANGUAGE, LC_ALL, LC_MESSAGES,\n"
    "LANG); LC_ALL=C gives English throughout.\n"
    "\n"
    "Exit codes: 0 everything was sent, 1 some file could not be sent, 2 a bad command line,\n"
    "profile or folder, 3 no connection, the login was refused or the server's key or certificate was not\n"
    "trusted.");

// The options in the order --help lists them: names, what they do, the value's name.
struct OptionRow {
  // Split at the commas: "h,help" gives both -h and --help.
  const char* names;
  const char* description;
  // Null makes the option a plain switch; any other text makes the parser demand a value after it.
  const char* valueName;
};
// The parse asks for options by these long names, and Qt's parser answers for an unknown name as
// if the option had not been given, so a name changed here must change there too. The 16 in the
// text for "parallel" is likewise only text: kMostConnections is what counts.
constexpr OptionRow kOptions[] = {
    {"h,help", TR_MARK("CommandLine", "Shows this help and ends."), nullptr},
    {"version", TR_MARK("CommandLine", "Shows the version and ends."), nullptr},
    {"browse", TR_MARK("CommandLine", "The same as /b FOLDER."), TR_MARK("CommandLine", "FOLDER")},
    {"queue", TR_MARK("CommandLine", "The same as /q."), nullptr},
    {"load", TR_MARK("CommandLine", "The same as /l PROFILE."), TR_MARK("CommandLine", "PROFILE")},
    {"upload", TR_MARK("CommandLine", "The same as /u PROFILE."), TR_MARK("CommandLine", "PROFILE")},
    {"sync", TR_MARK("CommandLine", "Sends the files of the base folder FOLDER that changed since they were sent."),
     TR_MARK("CommandLine", "FOLDER")},
    {"dry-run", TR_MARK("CommandLine", "With --sync: prints what would be sent and deleted, and changes nothing."),
     nullptr},
    {"delete", TR_MARK("CommandLine", "With --sync: deletes the files on the server that the folder no longer has."),
     nullptr},
    {"create-dirs", TR_MARK("CommandLine", "With /u or --sync: makes the site's remote folder when it is missing."),
     nullptr},
    {"parallel", TR_MARK("CommandLine", "Sends over N connections at once (1 to 16; the stored setting, 4 at first)."),
     "N"},
    {"accept-new-host-key",
     TR_MARK("CommandLine", "With /u or --sync: trusts an SFTP server whose key ~/.ssh/known_hosts does not have yet, "
                            "and adds it there. A changed key is refused always."),
     nullptr},
    {"exclude",
     TR_MARK("CommandLine", "With /u or --sync: leaves out what PATTERN (in gitignore's form) matches, after the "
                            "site's .publishignore; may be given again."),
     TR_MARK("CommandLine", "PATTERN")},
    {"max-delete",
     TR_MARK("CommandLine", "With --sync --delete: deletes at most N files, and allows a delete that would empty the "
                            "site or remove more than half of it."),
     "N"},
    {"changed", TR_MARK("CommandLine", "With /b: queues the files a sync would send once the window is up."), nullptr},
    // The transport's options of the runs without a window.
    {"limit-rate",
     TR_MARK("CommandLine", "With /u or --sync: sends at most RATE bytes a second over all connections together (each "
                            "of N connections takes RATE/N); k and M suffixes for 1024 and 1024*1024."),
     TR_MARK("CommandLine", "RATE")},
    {"accept-new-certificate",
     TR_MARK("CommandLine", "With /u or --sync: trusts an FTPS server whose certificate no authority vouches for "
                            "(self-signed) and that is not kept yet, and keeps it. A changed certificate is refused "
                            "always."),
     nullptr},
};

// A text marked in this file's context, for the parser.
QString TrText(const char* source) { return QString::fromStdString(Tr("CommandLine", source)); }

// The parser sees the arguments decoded; a name that is not valid text in the locale
// would not survive that, so each value is taken back from the argument it came from.
std::string BytesOf(const QString& value, const std::vector<std::string>& arguments) {
  for (const std::string& a : arguments) {
    if (QString::fromLocal8Bit(a) == value) return a;
    // Only the first equals sign separates: --exclude=a=b gives the value a=b.
    size_t eq = a.find('=');
    if (a.compare(0, 2, "--") == 0 && eq != std::string::npos && QString::fromLocal8Bit(a.substr(eq + 1)) == value)
      return a.substr(eq + 1);
  }
  // Reached when no argument decodes to the value; encoding it again is then the nearest thing to
  // its bytes.
  return value.toLocal8Bit().toStdString();
}

PublishCommandLine Failure(const std::string& why) {
  PublishCommandLine result;
  result.action = PublishCommandLine::Action::Error;
  result.text = Fill(Tr("CommandLine", "publish: %1\nTry 'publish --help' for more information.\n"), {why});
  return result;
}

}  // namespace

std::string PublishCommandLine::WindowCommandLine() const {
  // Without a switch the window's start-up refuses the command line: a path alone must not
  // read as one there.
  if (launchSwitch.empty()) return {};
  // The argument is added unquoted, blanks and all: /l with "my site.ppl" reads /l my site.ppl. An
  // empty one leaves no trailing blank.
  return argument.empty() ? launchSwitch : launchSwitch + " " + argument;
}

PublishCommandLine ParsePublishCommandLine(const std::vector<std::string>& arguments) {
  // The parser's texts and the byte lookups of BytesOf() must come from this same list, so nothing
  // further down reads the arguments as they came in.
  std::vector<std::string> args = WithoutToolkitOptions(arguments);
  QCommandLineParser parser;
  parser.setApplicationDescription(TrText(kDescription));
  for (const OptionRow& row : kOptions) {
    QStringList names = QString(row.names).split(',');
    parser.addOption(row.valueName ? QCommandLineOption(names, TrText(row.description), TrText(row.valueName))
                                   : QCommandLineOption(names, TrText(row.description)));
  }
  parser.addPositionalArgument(TrText(TR_MARK("CommandLine", "SWITCH")),
                               TrText(TR_MARK("CommandLine", "/b FOLDER, /q, /l PROFILE or /u PROFILE.")),
                               TrText(TR_MARK("CommandLine", "[/b|/q|/l|/u] [ARGUMENT]")));

  QStringList texts;
  for (const std::string& a : args) texts << QString::fromLocal8Bit(a);
  // Qt's parser takes the first text for the program's name and warns about an empty list.
  if (texts.isEmpty()) texts << "publish";
  // parse() only reports, where process() would print an error and end the program itself; that
  // way the caller decides what is printed and which exit code follows.
  bool parsed = parser.parse(texts);

  PublishCommandLine result;
  // Asked before the parse's success is looked at, so --help still helps when another option on
  // the line is unknown.
  if (parser.isSet("help")) {
    QString text = parser.helpText();
    result.action = PublishCommandLine::Action::Help;
    // Qt's help opens with a usage line of its own that knows nothing of the slash switches. The
    // text is kept from its first line break on, and kUsage stands in for that line.
    result.text = Tr("CommandLine", kUsage) + text.mid(text.indexOf('\n')).toStdString();
    return result;
  }
  if (parser.isSet("version")) {
    result.action = PublishCommandLine::Action::Version;
    result.text = std::string("publish ") + TAMBERLY_VERSION + "\n";
    return result;
  }
  if (!parsed) return Failure(parser.errorText().toStdString());

  // The editor's form: the first word is the switch, the rest its argument.
  std::vector<std::string> words;
  for (const QString& p : parser.positionalArguments()) words.push_back(BytesOf(p, args));
  // The words after "--" are paths, never the switch: "publish -- /u" names a file /u.
  auto optionsEnd = std::find(args.begin(), args.end(), "--");
  // Counts the words after "--". For "publish /u -- a.ppl" there are two words and one path, so
  // the first word is the switch; for "publish -- /u" there is one of each, so no switch is taken.
  size_t paths = optionsEnd == args.end() ? 0 : static_cast<size_t>(args.end() - optionsEnd - 1);
  size_t first = words.size() > paths ? 1 : 0;
  // Lower case makes /U and /u the same switch; the argument keeps its letters.
  std::string slashSwitch = first == 1 ? LowerCase(words[0]) : std::string();
  std::string slashArgument;
  // A path with blanks that arrives unquoted is put together again: /l my site.ppl comes as three
  // words and gives the argument "my site.ppl". Where several blanks stood between two words, only
  // one comes back.
  for (size_t i = first; i < words.size(); ++i) slashArgument += (i > first ? " " : "") + words[i];
  slashArgument = Trim(slashArgument);

  // Ties a long option to the switch it stands for, so that --upload and /u go through the same
  // checks afterwards. --sync has no slash form and stands for itself.
  struct Mode {
    const char* option;
    const char* launchSwitch;
    bool takesValue;
  };
  const Mode modes[] = {{"browse", "/b", true}, {"queue", "/q", false}, {"load", "/l", true}, {"upload", "/u", true},
                        {"sync", "--sync", true}};
  // Gathers each mode that was given instead of stopping at the first, so that two at once can be
  // refused. Until that check the result simply holds the last one found.
  std::vector<std::string> chosen;
  for (const Mode& m : modes) {
    if (!parser.isSet(m.option)) continue;
    chosen.push_back(m.launchSwitch);
    result.launchSwitch = m.launchSwitch;
    if (m.takesValue) result.argument = BytesOf(parser.value(m.option), args);
  }
  if (chosen.size() > 1)
    return Failure(Tr("CommandLine", "only one of --browse, --queue, --load, --upload and --sync at a time."));
  if (chosen.empty()) {
    result.launchSwitch = slashSwitch;
    result.argument = slashArgument;
  } else if (!words.empty()) {
    // A long option has its value already, so loose words have no place: --load a.ppl b.ppl is
    // refused for b.ppl. The message names the switch, /l, rather than the option typed.
    return Failure(Fill(Tr("CommandLine", "unexpected '%1' after %2."), {words[0], chosen[0]}));
  }
  if (result.launchSwitch == "/u" && result.argument.empty())
    return Failure(Tr("CommandLine", "/u needs the publish profile to send."));
  if (result.launchSwitch == "--sync" && result.argument.empty())
    return Failure(Tr("CommandLine", "--sync needs a folder."));

  result.createDirs = parser.isSet("create-dirs");
  result.acceptNewHostKey = parser.isSet("accept-new-host-key");
  result.dryRun = parser.isSet("dry-run");
  result.deleteRemoved = parser.isSet("delete");
  result.queueChanged = parser.isSet("changed");
  if (parser.isSet("parallel")) {
    std::string n = parser.value("parallel").toStdString();
    // Two digits at most keep std::stoi within its range. Anything that is not a number becomes 0
    // and is refused by the same range check as 0 or 17.
    bool digits = !n.empty() && n.size() <= 2 && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
    result.parallel = digits ? std::stoi(n) : 0;
    if (result.parallel < 1 || result.parallel > kMostConnections)
      return Failure(Fill(Tr("CommandLine", "--parallel takes a number of connections from 1 to %1."),
                          {std::to_string(kMostConnections)}));
  }
  // The order of the command line is kept, because in gitignore's form a later pattern can take
  // back an earlier one.
  for (const QString& pattern : parser.values("exclude")) result.excludes.push_back(BytesOf(pattern, args));
  if (parser.isSet("max-delete")) {
    std::string n = parser.value("max-delete").toStdString();
    // Twelve digits fit easily in 64 bits, so std::stoll cannot overflow. Zero passes: it is a
    // limit like any other.
    bool digits = !n.empty() && n.size() <= 12 && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return Failure(Tr("CommandLine", "--max-delete takes a number of files."));
    result.maxDelete = std::stoll(n);
  }
  // Options for runs without a window are refused in the other modes instead of being ignored, so
  // that nobody counts on one that has no effect.
  const bool windowLess = result.launchSwitch == "/u" || result.launchSwitch == "--sync";
  if (!result.excludes.empty() && !windowLess) return Failure(Tr("CommandLine", "--exclude goes with /u or --sync."));
  // Zero counts as given, hence the comparison with >= 0. With /u --delete --max-delete 5 this
  // check passes, and the one that ties --delete to --sync refuses the line.
  if (result.maxDelete >= 0 && !result.deleteRemoved)
    return Failure(Tr("CommandLine", "--max-delete goes with --sync --delete."));
  if (parser.isSet("limit-rate")) {
    result.limitRate = ParseRate(parser.value("limit-rate").toStdString());
    // ParseRate() gives 0 for a text it cannot read, so this one test refuses both a malformed
    // rate and a rate of zero.
    if (result.limitRate <= 0)
      return Failure(Tr("CommandLine", "--limit-rate takes bytes a second, such as 200k or 2M."));
    if (!windowLess) return Failure(Tr("CommandLine", "--limit-rate goes with /u or --sync."));
  }
  result.acceptNewCertificate = parser.isSet("accept-new-certificate");
  if (result.acceptNewCertificate && !windowLess)
    return Failure(Tr("CommandLine", "--accept-new-certificate goes with /u or --sync."));
  if ((result.dryRun || result.deleteRemoved) && result.launchSwitch != "--sync")
    return Failure(Tr("CommandLine", "--dry-run and --delete go with --sync."));
  if ((result.createDirs || result.acceptNewHostKey) && !windowLess)
    return Failure(Tr("CommandLine", "--create-dirs and --accept-new-host-key go with /u or --sync."));
  if (result.queueChanged && result.launchSwitch != "/b") return Failure(Tr("CommandLine", "--changed goes with /b."));
  // What is neither /u nor --sync goes to the window, an empty or unknown switch included;
  // WindowCommandLine() carries the switch on to the start-up.
  result.action = result.launchSwitch == "/u"       ? PublishCommandLine::Action::Upload
                  : result.launchSwitch == "--sync" ? PublishCommandLine::Action::Sync
                                                    : PublishCommandLine::Action::Window;
  return result;
}

int64_t ParseRate(const std::string& text) {
  std::string digits = text;
  int64_t unit = 1;
  if (!digits.empty() && (digits.back() == 'k' || digits.back() == 'K')) unit = 1024;
  if (!digits.empty() && (digits.back() == 'm' || digits.back() == 'M')) unit = 1024 * 1024;
  // The suffix must go before the digits are checked: 200k leaves 200 and gives 204800, 2M gives
  // 2097152, and a lone k leaves nothing and gives 0.
  if (unit > 1) digits.pop_back();
  // Twelve digits times 1024*1024 come to about 1.05e18, still below the 64-bit limit of about
  // 9.2e18, so the product cannot overflow.
  if (digits.empty() || digits.size() > 12 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoll(digits) * unit;
}

std::optional<int> AnswerAtOnce(const PublishCommandLine& commandLine) {
  switch (commandLine.action) {
    case PublishCommandLine::Action::Help:
    case PublishCommandLine::Action::Version:
      // Help and version were asked for and go to standard output with a code of success; a
      // refusal goes to standard error, out of the way of a script reading the output.
      std::fputs(commandLine.text.c_str(), stdout);
      return kExitSent;
    case PublishCommandLine::Action::Error:
      std::fputs(commandLine.text.c_str(), stderr);
      return kExitBadRequest;
    default:
      // No value means that there is a run to carry out, and nothing has been printed.
      return std::nullopt;
  }
}
