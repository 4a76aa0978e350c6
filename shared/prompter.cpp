// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/prompter.h"

#include "shared/string_ops.h"

#include <chrono>
#include <fstream>
#include <iostream>

// The order counts: DefaultAnswer uses `defaultButton` as an index into this list, so moving an
// entry changes which answer a message defaults to.
std::vector<Answer> ButtonsOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::YesToAllNoCancel: return {Answer::Yes, Answer::YesToAll, Answer::No, Answer::Cancel};
  }
  // Reached only by a value outside the enumerators; the list is never empty, so DefaultAnswer can
  // fall back on index 0.
  return {Answer::Ok};
}

Answer DefaultAnswer(const Message& message) {
  auto buttons = ButtonsOf(message.buttons);
  size_t index = message.defaultButton < 0 ? 0 : static_cast<size_t>(message.defaultButton);
  // An index with no button falls back to the first: for YesNo, 1 gives No, while 2 or -1 gives
  // Yes.
  return buttons[index < buttons.size() ? index : 0];
}

std::vector<std::pair<std::string, std::vector<std::string>>> ParseFileFilter(const std::string& filter) {
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  std::vector<std::string> parts;
  size_t start = 0;
  // `start` may equal the size, so a filter that ends in "|" yields a last empty part; after the
  // last part `start` is size + 1 and the loop ends. An empty filter yields no parts.
  while (start <= filter.size() && !filter.empty()) {
    size_t bar = filter.find('|', start);
    if (bar == std::string::npos) bar = filter.size();
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  // Parts are taken two by two; a last description without patterns is dropped, so "A|*.a;*.b|B"
  // gives only A with two patterns.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::vector<std::string> patterns;
    std::string list = parts[i + 1];
    // The loop relies on TakeField taking each field it returns off the front of `list`.
    while (!list.empty()) {
      std::string p = TakeField(list, ";");
      if (!p.empty()) patterns.push_back(p);
    }
    out.emplace_back(parts[i], patterns);
  }
  return out;
}

void ShowError(Prompter& prompter, const std::string& text) {
  prompter.Ask({text, "Tamberly", Buttons::Ok, Icon::Critical, 0});
}

Answer ScriptedPrompter::Ask(const Message& message) {
  asked.push_back(message);
  // Runs after the message is recorded and before the script is looked at, so the callback finds
  // the message in `asked` and can still queue the answer to it.
  if (onAsk) onAsk(message);
  if (answers.empty()) return DefaultAnswer(message);
  // Returned as scripted, even when the message has no such button.
  Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPrompter::Input(const std::string& prompt, const std::string&,
                                                   const std::string&) {
  inputPrompts.push_back(prompt);
  // An exhausted script and a queued nullopt both read as a cancelled box, but only the queued one
  // is used up.
  if (inputs.empty()) return std::nullopt;
  auto text = inputs.front();
  inputs.pop_front();
  return text;
}

std::string ScriptedPrompter::OpenFileName(const FileDialogRequest& request) {
  // Open and save dialogs draw from the same `files` queue, so paths must be queued in the order
  // the dialogs come; the flag tells the two kinds apart in the record.
  fileDialogs.push_back({false, request});
  if (files.empty()) return {};
  std::string path = files.front();
  files.pop_front();
  return path;
}

std::string ScriptedPrompter::SaveFileName(const FileDialogRequest& request) {
  fileDialogs.push_back({true, request});
  if (files.empty()) return {};
  std::string path = files.front();
  files.pop_front();
  return path;
}

std::vector<std::string> ScriptedPrompter::Texts() const {
  std::vector<std::string> texts;
  for (const auto& m : asked) texts.push_back(m.text);
  return texts;
}

// Empties the script and the record alike; `onAsk` stays set.
void ScriptedPrompter::Clear() {
  answers.clear();
  inputs.clear();
  files.clear();
  asked.clear();
  inputPrompts.clear();
  fileDialogs.clear();
}

Answer ConsolePrompter::Ask(const Message& message) {
  std::cerr << (message.title.empty() ? "" : message.title + ": ") << message.text << std::endl;
  // The policy may decline with nullopt, which leaves the message to the switch below.
  if (policy)
    if (auto answer = policy(message)) return *answer;
  // The message's `defaultButton` plays no part here, unlike in LogPrompter: a YesNo message with
  // default 0 gets No here and Yes there.
  switch (message.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    case Buttons::YesNoCancel: return Answer::Cancel;
    case Buttons::YesNo: return Answer::No;
    case Buttons::RetryCancel:
    case Buttons::YesToAllNoCancel: return Answer::Cancel;
  }
  return Answer::Cancel;
}

std::optional<std::string> ConsolePrompter::Input(const std::string& prompt, const std::string& title,
                                                  const std::string&) {
  // The prompt is still printed, so the output shows what was wanted; `policy` is consulted for
  // messages only.
  std::cerr << (title.empty() ? "" : title + ": ") << prompt << std::endl;
  return std::nullopt;
}

std::string ConsolePrompter::OpenFileName(const FileDialogRequest&) { return {}; }
std::string ConsolePrompter::SaveFileName(const FileDialogRequest&) { return {}; }

void LogPrompter::Append(const std::string& title, const std::string& text) {
  std::string flat = text;
  // Must come before the next replacement, or a "\r" would be left in front of each escaped line
  // end. Each entry thus stays on one line of the log.
  ReplaceAll(flat, "\r\n", "\n");
  ReplaceAll(flat, "\n", "\\n");
  // The temporary stream closes at the end of the statement, so the entry is handed to the system
  // before the question is answered.
  std::ofstream(logPath_, std::ios::app) << title << "\t" << flat << "\n";
}

Answer LogPrompter::Ask(const Message& message) {
  Append(message.title, message.text);
  return DefaultAnswer(message);
}

std::optional<std::string> LogPrompter::Input(const std::string& prompt, const std::string& title,
                                              const std::string&) {
  Append(title, prompt);
  return std::nullopt;
}

std::string LogPrompter::OpenFileName(const FileDialogRequest& request) {
  Append(request.title, "(file dialog)");
  return {};
}

std::string LogPrompter::SaveFileName(const FileDialogRequest& request) {
  Append(request.title, "(file dialog)");
  return {};
}

template <typename Question>
auto TimedPrompter::Timed(Question question) {
  // The steady clock does not jump when the system time is set. Durations add up over calls:
  // questions of 2.5 and 1.5 seconds make 4.
  auto start = std::chrono::steady_clock::now();
  auto answer = question();
  secondsAsked_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return answer;
}

Answer TimedPrompter::Ask(const Message& message) {
  // Capturing by reference is fine because Timed calls the lambda before it returns.
  return Timed([&] { return inner_.Ask(message); });
}

std::optional<std::string> TimedPrompter::Input(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) {
  return Timed([&] { return inner_.Input(prompt, title, defaultText); });
}

std::string TimedPrompter::OpenFileName(const FileDialogRequest& request) {
  return Timed([&] { return inner_.OpenFileName(request); });
}

std::string TimedPrompter::SaveFileName(const FileDialogRequest& request) {
  return Timed([&] { return inner_.SaveFileName(request); });
}
