// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/command_line.h"

#include "platform/start_program.h"
#include "shared/app_paths.h"
#include "shared/text_file.h"
#include "shared/toolkit_options.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <filesystem>

namespace {

// Turns the program's arguments into an EditorCommandLine, and carries caret places between
// editors as text. ParseEditorCommandLine reads the arguments twice: Qt's parser judges the
// options on decoded text, while PositionalWords walks the same list as raw bytes to keep file
// names exact. Each word then becomes a +N for the next file, standard input, or a path with its
// place, and the options for the first file are applied last. PlaceNumber decides what counts as a
// number for all of these forms. OpenInFurtherEditors writes arguments that this same parser reads
// in the new process.
constexpr const char* kDescription =
    "Tamberly's HTML editor. It opens FILE, or the file opened last, or a new page from the template.\n"
    "+N FILE opens FILE at line N, as --line N does the first FILE; FILE:LINE or FILE:LINE:COLUMN\n"
    "opens FILE there when no file of that whole name is there. With - the editor starts a new page\n"
    "holding the text of standard input (a pipe or a file, up to 64 MB): printf '<p>hi</p>' | larkpad -\n"
    "A second larkpad hands its file to the editor already running and ends, unless \"Allow multiple\n"
    "instances\" is on in View > Options. The editor holds one document: of several files it opens the\n"
    "first, and the others in further editors when multiple instances are allowed.\n"
    "TAMBERLY_HOME=DIR keeps the settings and the data files in DIR instead of the user's folders.\n"
    "Every argument after -- is a file, even one that begins with - or +.\n"
    "Exit status: 0 when the editor ended normally or a running editor took the file,\n"
    "1 without a display or when standard input cannot be taken, 2 for an unknown option or a\n"
    "wrong line number, 3 when a running editor did not take the file.";

// The options that take a value, in every spelling the parser accepts: the argument after
// them is that value, not a file.
bool TakesValue(const std::string& argument) {
  // The joined form "--line=5" is not listed: it is a single argument, so no value follows it to
  // be skipped.
  for (const char* name : {"-l", "--line", "-line", "-c", "--column", "-column"})
    if (argument == name) return true;
  return false;
}

std::string Absolute(std::string path, const std::string& folder) {
  while (path.size() > 2 && path.compare(0, 2, "./") == 0) path.erase(0, 2);
  // `path` must not be empty here, as front() needs a character; the caller passes over empty
  // words first.
  if (path.front() == '/') return path;
  // A folder that already ends in a slash gets no second one: "/" and "a.htm" give "/a.htm".
  if (folder.empty() || folder.back() == '/') return folder + path;
  return folder + "/" + path;
}

// One argument the parser takes as a file, as the bytes the shell passed (the parser sees
// them decoded, and a name that is not valid text in the locale would not survive that);
// `literal` after "--", where nothing has a meaning of its own.
struct Word {
  std::string bytes;
  bool literal = false;
};

std::vector<Word> PositionalWords(const std::vector<std::string>& arguments) {
  std::vector<Word> words;
  bool optionsEnded = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded) {
      words.push_back({argument, true});
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument.size() < 2 || argument[0] != '-') {
      // A lone "-" and an empty argument are shorter than two characters and count as words; so
      // does "+3", which the caller interprets.
      words.push_back({argument, false});
    } else if (TakesValue(argument)) {
      // Steps over the option's value, which would otherwise be taken for a file.
      ++i;
    }
  }
  return words;
}

// A line or column number: 1 or more, in decimal digits.
std::optional<int> PlaceNumber(std::string_view text) {
  // Nine digits at most keep the sum below within an int: 999999999 fits, while ten digits might
  // not.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1) return std::nullopt;
  return value;
}

// "NAME:LINE" or "NAME:LINE:COLUMN" as compilers and grep print them: the place, with
// `path` cut to NAME, when no file of the whole name is there and NAME is a file.
std::optional<TextPlace> CutPlaceSuffix(std::string& path) {
  std::error_code error;
  // The link itself is looked at, not its target, so a dangling link named "a:12" still counts as
  // being there and keeps its whole name.
  if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found) return std::nullopt;
  size_t colon = path.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  std::optional<int> last = PlaceNumber(std::string_view(path).substr(colon + 1));
  if (!last) return std::nullopt;
  TextPlace place{*last, 0};
  size_t nameEnd = colon;
  if (size_t before = colon > 0 ? path.rfind(':', colon - 1) : std::string::npos; before != std::string::npos) {
    if (std::optional<int> line = PlaceNumber(std::string_view(path).substr(before + 1, colon - before - 1))) {
      place = {*line, *last};
      nameEnd = before;
    }
  }
  std::string name = path.substr(0, nameEnd);
  if (name.empty() || name.back() == '/' || !FileExists(name)) return std::nullopt;
  // `path` changes only here, after every check, so a refused suffix leaves the caller's path
  // whole.
  path = name;
  return place;
}

EditorCommandLine Failure(const std::string& why) {
  EditorCommandLine result;
  result.action = EditorCommandLine::Action::Error;
  result.text = "larkpad: " + why + "\nTry 'larkpad --help' for more information.\n";
  return result;
}

// "+0" and "+x" hold no place number and stay file names, as does "+3" after "--".
bool IsLineOption(const Word& word) {
  return !word.literal && word.bytes.size() > 1 && word.bytes[0] == '+' && PlaceNumber(word.bytes.substr(1));
}

}  // namespace

EditorCommandLine ParseEditorCommandLine(const std::vector<std::string>& given, const std::string& currentFolder) {
  std::vector<std::string> arguments = WithoutToolkitOptions(given);
  QCommandLineParser parser;
  // "-style" is one (foreign) option, not -s -t -y -l -e.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(kDescription);
  QCommandLineOption help({"h", "help"}, "Shows this help and ends.");
  QCommandLineOption version({"v", "version"}, "Shows the version and ends.");
  QCommandLineOption line({"l", "line"}, "Opens the first FILE at line N.", "N");
  QCommandLineOption column({"c", "column"}, "Puts the caret at column N (characters) of that line.", "N");
  for (const auto* option : {&help, &version, &line, &column}) parser.addOption(*option);
  parser.addPositionalArgument("FILE", "The file to open; a name with blanks is one argument (quote it).", "[FILE...]");

  QStringList texts;
  for (const std::string& argument : arguments) texts << QString::fromLocal8Bit(argument);
  // Qt's parser expects the program's name as the first entry, so an empty list is given one.
  if (texts.isEmpty()) texts << "larkpad";
  // parse() reports a mistake to the caller, where process() would end the program itself.
  bool parsed = parser.parse(texts);

  EditorCommandLine result;
  // Help and version are looked at before `parsed`, so "--help" is answered even beside an unknown
  // option.
  if (parser.isSet(help)) {
    QString text = parser.helpText();
    // Replaces the first line of Qt's help text, its own usage line, and keeps the rest.
    text = "Usage: larkpad [options] [FILE...]" + text.mid(text.indexOf('\n'));
    result.action = EditorCommandLine::Action::Help;
    result.text = text.toStdString();
    return result;
  }
  if (parser.isSet(version)) {
    result.action = EditorCommandLine::Action::Version;
    result.text = std::string("larkpad ") + TAMBERLY_VERSION + "\n";
    return result;
  }
  if (!parsed) return Failure(parser.errorText().toStdString());

  std::vector<Word> words = PositionalWords(arguments);
  // When the two readings disagree on how many files there are, the parser's list is used, at the
  // price of names that were decoded and encoded again.
  if (words.size() != static_cast<size_t>(parser.positionalArguments().size())) {
    words.clear();
    for (const QString& file : parser.positionalArguments()) words.push_back({QFile::encodeName(file).toStdString()});
  }
  // The line of a +N still waiting for its file; 0 can mean none because PlaceNumber never yields
  // it.
  int pendingLine = 0;
  std::string pendingWord;
  for (const Word& word : words) {
    if (IsLineOption(word)) {
      if (pendingLine) return Failure(pendingWord + " names no file: " + pendingWord + " FILE opens FILE at that line.");
      pendingLine = *PlaceNumber(word.bytes.substr(1));
      pendingWord = word.bytes;
      continue;
    }
    if (word.bytes.empty()) continue;
    if (!word.literal && word.bytes == "-") {
      if (pendingLine) return Failure(pendingWord + " goes with a FILE, not with standard input.");
      result.standardInput = true;
      continue;
    }
    std::string path = Absolute(word.bytes, currentFolder);
    TextPlace place;
    if (!word.literal)
      if (std::optional<TextPlace> suffix = CutPlaceSuffix(path)) place = *suffix;
    if (pendingLine) place = {pendingLine, 0};
    pendingLine = 0;
    // Paths and places grow together, so that the same index serves both.
    result.paths.push_back(path);
    result.places.push_back(place);
  }
  if (pendingLine) return Failure(pendingWord + " names no file: " + pendingWord + " FILE opens FILE at that line.");
  if (result.standardInput && !result.paths.empty())
    return Failure("- (standard input) is the one document: it opens without other files.");

  for (const QCommandLineOption* option : {&line, &column}) {
    if (!parser.isSet(*option)) continue;
    std::string name = "--" + option->names().back().toStdString();
    std::optional<int> value = PlaceNumber(parser.value(*option).toStdString());
    if (!value) return Failure(name + " takes a number from 1 up, not '" + parser.value(*option).toStdString() + "'.");
    if (result.paths.empty()) return Failure(name + " is for the FILE to open, and none is named.");
    TextPlace& place = result.places.front();
    if (option == &line) place.line = *value;
    else place.column = *value;
  }
  if (!result.places.empty() && result.places.front().column > 0 && result.places.front().line == 0)
    result.places.front().line = 1;
  return result;
}

std::optional<int> AnswerAtOnce(const EditorCommandLine& commandLine) {
  switch (commandLine.action) {
    case EditorCommandLine::Action::Help:
    case EditorCommandLine::Action::Version:
      std::fputs(commandLine.text.c_str(), stdout);
      return 0;
    case EditorCommandLine::Action::Error:
      std::fputs(commandLine.text.c_str(), stderr);
      return 2;
    case EditorCommandLine::Action::Run:
      break;
  }
  return std::nullopt;
}

// Steps over whole characters: in "aéb" column 3 gives offset 3, as "é" takes two bytes. Columns 0
// and 1 both give 0.
size_t ColumnOffset(std::string_view line, int column) {
  size_t offset = 0;
  for (int passed = 1; passed < column && offset < line.size(); ++passed) {
    ++offset;
    // The continuation bytes of a character in UTF-8 are 10xxxxxx.
    while (offset < line.size() && (static_cast<unsigned char>(line[offset]) & 0xC0) == 0x80) ++offset;
  }
  return offset;
}

std::string PlaceText(TextPlace place) {
  if (place.line <= 0) return {};
  std::string text = std::to_string(place.line);
  if (place.column > 0) text += ":" + std::to_string(place.column);
  return text;
}

TextPlace ReadPlaceText(std::string_view text) {
  size_t colon = text.find(':');
  std::optional<int> line = PlaceNumber(text.substr(0, colon));
  std::optional<int> column = colon == std::string_view::npos ? std::optional<int>(0) : PlaceNumber(text.substr(colon + 1));
  // A place that cannot be read leaves the file opened at its start.
  if (line && column) return {*line, *column};
  return {};
}

std::string OnlyOneDocumentNote(size_t others) {
  return "Only one document is open at a time: " + std::to_string(others) + " more file(s) not opened.";
}

void OpenInFurtherEditors(const std::vector<std::string>& paths, const std::vector<TextPlace>& places) {
  // Starts at 1 because the first path belongs to the calling editor.
  for (size_t i = 1; i < paths.size(); ++i) {
    std::vector<std::string> arguments;
    TextPlace place = i < places.size() ? places[i] : TextPlace{};
    if (place.line > 0) arguments = {"--line", std::to_string(place.line)};
    if (place.column > 0) arguments.insert(arguments.end(), {"--column", std::to_string(place.column)});
    // After "--" the path is literal, so the new editor does not cut a name ending in ":12" a
    // second time.
    arguments.insert(arguments.end(), {"--", paths[i]});
    StartDetached(ExecutableFolder() + "/larkpad", arguments);
  }
}
