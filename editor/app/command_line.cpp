// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/command_line.h"

#include "platform/shell_open.h"
#include "shared/app_paths.h"

#include <QCommandLineParser>
#include <QFile>

namespace {

constexpr const char* kDescription =
    "Tamberly's HTML editor. It opens FILE, or the file opened last, or a new page from the template.\n"
    "A second larkpad hands its file to the editor already running and ends, unless \"Allow multiple\n"
    "instances\" is on in View > Options. The editor holds one document: of several files it opens the\n"
    "first, and the others in further editors when multiple instances are allowed.\n"
    "TAMBERLY_HOME=DIR keeps the settings and the data files in DIR instead of the user's folders.\n"
    "Every argument after -- is a file, even one that begins with -.\n"
    "Exit status: 0 when the editor ended normally or a running editor took the file,\n"
    "1 without a display, 2 for an unknown option, 3 when a running editor did not take the file.";

std::string Absolute(std::string path, const std::string& folder) {
  while (path.size() > 2 && path.compare(0, 2, "./") == 0) path.erase(0, 2);
  if (path.front() == '/') return path;
  if (folder.empty() || folder.back() == '/') return folder + path;
  return folder + "/" + path;
}

// The arguments the parser takes as files, as the bytes the shell passed: the parser sees
// them decoded, and a name that is not valid text in the locale would not survive that.
std::vector<std::string> PositionalBytes(const std::vector<std::string>& arguments) {
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      files.push_back(argument);
    }
  }
  return files;
}

}  // namespace

EditorCommandLine ParseEditorCommandLine(const std::vector<std::string>& arguments, const std::string& currentFolder) {
  QCommandLineParser parser;
  // "-style" is one (foreign) option, not -s -t -y -l -e.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(kDescription);
  QCommandLineOption help({"h", "help"}, "Shows this help and ends.");
  QCommandLineOption version({"v", "version"}, "Shows the version and ends.");
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument("FILE", "The file to open; a name with blanks is one argument (quote it).", "[FILE...]");

  QStringList texts;
  for (const std::string& argument : arguments) texts << QString::fromLocal8Bit(argument);
  if (texts.isEmpty()) texts << "larkpad";
  bool parsed = parser.parse(texts);

  EditorCommandLine result;
  if (parser.isSet(help)) {
    QString text = parser.helpText();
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
  if (!parsed) {
    result.action = EditorCommandLine::Action::Error;
    result.text = "larkpad: " + parser.errorText().toStdString() + "\nTry 'larkpad --help' for more information.\n";
    return result;
  }
  std::vector<std::string> files = PositionalBytes(arguments);
  if (files.size() != static_cast<size_t>(parser.positionalArguments().size())) {
    files.clear();
    for (const QString& file : parser.positionalArguments()) files.push_back(QFile::encodeName(file).toStdString());
  }
  for (const std::string& file : files)
    if (!file.empty()) result.paths.push_back(Absolute(file, currentFolder));
  return result;
}

std::string OnlyOneDocumentNote(size_t others) {
  return "Only one document is open at a time: " + std::to_string(others) + " more file(s) not opened.";
}

void OpenInFurtherEditors(const std::vector<std::string>& paths) {
  for (size_t i = 1; i < paths.size(); ++i) StartDetached(ExecutableFolder() + "/larkpad", {"--", paths[i]});
}
