// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/command_line.h"

#include <gtest/gtest.h>

using Action = PublishCommandLine::Action;

// The editor's switches keep working exactly, their long forms are aliases, options come
// in any order, and Qt's own options are passed over.
TEST(PublishCommandLine, SwitchesAndTheirLongForms) {
  // Each row is a whole argument list, program name first, with the parse expected from it. The
  // switch is reported in its short lower-case form however it was typed, so "/B" and "--browse"
  // both give "/b"; "--sync" has no short form and stays as it is. After "--" a word is plain text
  // even if it looks like a switch.
  struct Case {
    std::vector<std::string> args;
    Action action;
    const char* launchSwitch;
    const char* argument;
  } cases[] = {
      {{"publish", "/B", "My", "Site"}, Action::Window, "/b", "My Site"},  // words joined, as the editor's start took them
      {{"publish", "/b", "/web/a b"}, Action::Window, "/b", "/web/a b"},
      {{"publish", "--browse", "/web"}, Action::Window, "/b", "/web"},
      {{"publish", "--browse=/web"}, Action::Window, "/b", "/web"},
      {{"publish", "/q"}, Action::Window, "/q", ""},
      {{"publish", "--queue"}, Action::Window, "/q", ""},
      {{"publish", "/L", "/p/Site.ppl"}, Action::Window, "/l", "/p/Site.ppl"},
      {{"publish", "-style", "fusion", "--load", "p.ppl", "-platform", "xcb"}, Action::Window, "/l", "p.ppl"},
      {{"publish", "-sync", "/b", "x"}, Action::Window, "/b", "x"},  // one dash: Qt's X11 option
      {{"publish", "/u", "x.ppl"}, Action::Upload, "/u", "x.ppl"},
      {{"publish", "--upload", "x.ppl"}, Action::Upload, "/u", "x.ppl"},
      {{"publish", "--sync", "/web"}, Action::Sync, "--sync", "/web"},
      {{"publish", "/b", "caf\xE9"}, Action::Window, "/b", "caf\xE9"},  // not valid UTF-8: the bytes stay
      {{"publish", "/b", "--", "-x"}, Action::Window, "/b", "-x"},
      {{"publish", "/l", "--", "/u"}, Action::Window, "/l", "/u"},
      {{"publish", "--", "/u"}, Action::Window, "", "/u"},  // a path, not the switch: refused as no switch
      {{"publish", "/x"}, Action::Window, "/x", ""},  // the start-up refuses it
      {{"publish"}, Action::Window, "", ""},
  };
  for (const auto& c : cases) {
    PublishCommandLine parsed = ParsePublishCommandLine(c.args);
    // A label for failure messages, made of the first and last arguments; a bare program name has
    // neither.
    std::string shown = c.args.size() > 1 ? c.args[1] + " " + c.args.back() : "(none)";
    EXPECT_EQ(parsed.action, c.action) << shown << ": " << parsed.text;
    EXPECT_EQ(parsed.launchSwitch, c.launchSwitch) << shown;
    EXPECT_EQ(parsed.argument, c.argument) << shown;
  }
  // The switch and its argument are put back together with one space and no quotes. Without a
  // switch the result is empty, as in the next line, where "--" turns "/u" into an ordinary word.
  EXPECT_EQ(ParsePublishCommandLine({"publish", "/b", "My Site"}).WindowCommandLine(), "/b My Site");
  EXPECT_EQ(ParsePublishCommandLine({"publish", "--", "/u", "x.ppl"}).WindowCommandLine(), "");
}

TEST(PublishCommandLine, OptionsAnywhere) {
  // The same options before and after the switch, with the number once as a separate word and once
  // after an equals sign, must give the same result.
  for (auto args : {std::vector<std::string>{"publish", "--create-dirs", "/u", "x.ppl", "--parallel", "8"},
                    std::vector<std::string>{"publish", "/u", "x.ppl", "--parallel=8", "--create-dirs"}}) {
    PublishCommandLine parsed = ParsePublishCommandLine(args);
    EXPECT_EQ(parsed.action, Action::Upload) << parsed.text;
    EXPECT_EQ(parsed.argument, "x.ppl");
    EXPECT_TRUE(parsed.createDirs);
    EXPECT_EQ(parsed.parallel, 8);
  }
  PublishCommandLine sync = ParsePublishCommandLine({"publish", "--delete", "--sync", "/web", "--dry-run"});
  EXPECT_EQ(sync.action, Action::Sync);
  EXPECT_TRUE(sync.deleteRemoved && sync.dryRun);
  // --changed is accepted together with /b, whereas the first of the bad lists below shows it
  // refused with /q.
  EXPECT_TRUE(ParsePublishCommandLine({"publish", "/b", "/web", "--changed"}).queueChanged);
  // These fail for different reasons: an option that does not go with the chosen switch, a number
  // out of range (17 where 16 is the most) or not a number, a missing folder, a rate of zero, and
  // two actions at once.
  for (auto bad : {std::vector<std::string>{"publish", "--changed", "/q"},
                   std::vector<std::string>{"publish", "--create-dirs", "/b", "/web"},
                   std::vector<std::string>{"publish", "--parallel", "17", "/u", "x.ppl"},
                   std::vector<std::string>{"publish", "--parallel", "two", "/u", "x.ppl"},
                   std::vector<std::string>{"publish", "--sync"},
                   std::vector<std::string>{"publish", "--limit-rate", "fast", "--sync", "/web"},
                   std::vector<std::string>{"publish", "--limit-rate", "0", "--sync", "/web"},
                   std::vector<std::string>{"publish", "--limit-rate", "1M", "/b", "/web"},
                   std::vector<std::string>{"publish", "--load", "a.ppl", "/b", "/web"}}) {
    PublishCommandLine parsed = ParsePublishCommandLine(bad);
    EXPECT_EQ(parsed.action, Action::Error) << bad[1];
    // Every refusal must also point the user to the help.
    EXPECT_NE(parsed.text.find("Try 'publish --help'"), std::string::npos) << parsed.text;
  }
}

// --limit-rate: bytes a second, k and M for 1024 and 1024 * 1024, for the runs without a window.
TEST(PublishCommandLine, LimitRate) {
  // Zero stands for text that is not a usable rate, which is why a rate of 0 cannot be asked for.
  // "200k" gives 204800; fractions, signs, a suffix without digits and "G" are refused. The
  // 13-digit number would fit in 64 bits but is refused too, so the accepted range is narrower
  // than the type's.
  struct Case {
    const char* text;
    int64_t bytes;
  } cases[] = {{"5000", 5000}, {"200k", 200 * 1024}, {"200K", 200 * 1024}, {"2M", 2 * 1024 * 1024},
               {"2m", 2 * 1024 * 1024}, {"", 0}, {"k", 0}, {"1.5M", 0}, {"-5", 0}, {"2G", 0}, {"1234567890123", 0}};
  for (const auto& c : cases) EXPECT_EQ(ParseRate(c.text), c.bytes) << c.text;
  // The rate reaches the result in bytes, 307200 here and 1048576 in the next line, for an upload
  // and a sync and in both ways of writing the option.
  EXPECT_EQ(ParsePublishCommandLine({"publish", "/u", "x.ppl", "--limit-rate", "300k"}).limitRate, 300 * 1024);
  EXPECT_EQ(ParsePublishCommandLine({"publish", "--limit-rate=1M", "--sync", "/web"}).limitRate, 1024 * 1024);
}
