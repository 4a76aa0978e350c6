// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Every message box, question, input box and file dialog of both programs goes through
// a Prompter: the desktop shows real dialogs, tests script the answers and read back
// every text, the command-line publisher prints the texts and answers safely.

// YesToAllNoCancel asks about one of many things: Yes, "Yes to All", No, Cancel.
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, YesToAllNoCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, YesToAll = 8 };

struct Message {
  std::string text;
  std::string title;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  int defaultButton = 0;  // 0-based index of the button that has the focus
};

// The buttons of a message in order, so that `defaultButton` can name one.
std::vector<Answer> ButtonsOf(Buttons buttons);
Answer DefaultAnswer(const Message& message);

struct FileDialogRequest {
  std::string title;
  // Pairs of description and patterns: "HTML Files (*.htm)|*.htm;*.html|All Files|*.*".
  std::string filter;
  int filterIndex = 1;  // 1-based, as the dialogs count
  std::string initialFolder;
  std::string fileName;
  bool confirmOverwrite = true;  // save dialogs ask before replacing a file
  std::string defaultSuffix;     // added to a saved name typed without extension
};

// Splits a "desc|pattern|desc|pattern" filter into (description, patterns) pairs.
std::vector<std::pair<std::string, std::vector<std::string>>> ParseFileFilter(const std::string& filter);

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual Answer Ask(const Message& message) = 0;
  // The text entered, or nullopt when the box was cancelled.
  virtual std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) = 0;
  // The chosen path, empty when the dialog was cancelled.
  virtual std::string OpenFileName(const FileDialogRequest& request) = 0;
  virtual std::string SaveFileName(const FileDialogRequest& request) = 0;

  void Show(const std::string& text, const std::string& title, Icon icon = Icon::None) {
    Ask({text, title, Buttons::Ok, icon, 0});
  }
};

// Passes every question on to another prompter and adds up how long they stayed open: the
// time a user takes to answer is not the program's own (the start-up's "Loaded in").
class TimedPrompter : public Prompter {
 public:
  explicit TimedPrompter(Prompter& inner) : inner_(inner) {}

  Answer Ask(const Message& message) override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  std::string OpenFileName(const FileDialogRequest& request) override;
  std::string SaveFileName(const FileDialogRequest& request) override;

  // Seconds spent in questions so far.
  double SecondsAsked() const { return secondsAsked_; }

 private:
  template <typename Question>
  auto Timed(Question question);

  Prompter& inner_;
  double secondsAsked_ = 0;
};

// The editor's standard error box: the text, OK, the stop icon, title "Tamberly".
void ShowError(Prompter& prompter, const std::string& text);

// Answers from a script, recording everything asked; when the script has no answer left,
// the message's default button is taken (and Input/file dialogs are cancelled).
class ScriptedPrompter : public Prompter {
 public:
  struct FileAsked {
    bool save;
    FileDialogRequest request;
  };

  Answer Ask(const Message& message) override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  std::string OpenFileName(const FileDialogRequest& request) override;
  std::string SaveFileName(const FileDialogRequest& request) override;

  ScriptedPrompter& Then(Answer answer) { answers.push_back(answer); return *this; }
  ScriptedPrompter& ThenInput(std::optional<std::string> text) { inputs.push_back(std::move(text)); return *this; }
  ScriptedPrompter& ThenFile(std::string path) { files.push_back(std::move(path)); return *this; }

  // Texts of every message asked, in order.
  std::vector<std::string> Texts() const;
  void Clear();

  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> inputs;
  std::deque<std::string> files;
  std::vector<Message> asked;
  std::vector<std::string> inputPrompts;
  std::vector<FileAsked> fileDialogs;
  // Called with each message before it is answered (a test can act "while the box is up").
  std::function<void(const Message&)> onAsk;
};

// For unattended runs of a program with windows: every message is appended to a log
// file (title, a tab, the text with line ends as "\n") and answered with its default button;
// input boxes and file dialogs are cancelled.
class LogPrompter : public Prompter {
 public:
  explicit LogPrompter(std::string logPath) : logPath_(std::move(logPath)) {}
  Answer Ask(const Message& message) override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  std::string OpenFileName(const FileDialogRequest& request) override;
  std::string SaveFileName(const FileDialogRequest& request) override;

 private:
  void Append(const std::string& title, const std::string& text);
  std::string logPath_;
};

// For programs without a window: every message goes to standard error; questions are
// answered by `policy`, else with the answer that changes nothing (No, Cancel, Abort).
class ConsolePrompter : public Prompter {
 public:
  Answer Ask(const Message& message) override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  std::string OpenFileName(const FileDialogRequest& request) override;
  std::string SaveFileName(const FileDialogRequest& request) override;

  std::function<std::optional<Answer>(const Message&)> policy;
};
