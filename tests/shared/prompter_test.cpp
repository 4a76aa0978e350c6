// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/prompter.h"

#include <gtest/gtest.h>

// Checks two prompters that answer without a user, and the splitting of file filter texts.
// ScriptedPrompter hands out the answers queued with Then, falls back on the default button once
// they run out, and records the messages in asked. ConsolePrompter picks No or Cancel unless its
// policy supplies another answer.
TEST(Prompter, ScriptedAnswersThenDefaults) {
  ScriptedPrompter prompter;
  prompter.Then(Answer::No);
  Message question{"Save changes?", "Tamberly", Buttons::YesNoCancel, Icon::Question, 0};
  EXPECT_EQ(prompter.Ask(question), Answer::No);
  // The default button counts from 0, so 2 among Yes, No and Cancel means Cancel.
  question.defaultButton = 2;
  EXPECT_EQ(prompter.Ask(question), Answer::Cancel) << "no script left: the default button";
  ShowError(prompter, "Boom");
  ASSERT_EQ(prompter.asked.size(), 3u);
  EXPECT_EQ(prompter.asked[2].title, "Tamberly");
  EXPECT_EQ(prompter.asked[2].icon, Icon::Critical);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Save changes?", "Save changes?", "Boom"}));
  // Input and file names have no default to fall back on: unscripted, they come back as if
  // cancelled.
  EXPECT_EQ(prompter.Input("Line?", "Goto", ""), std::nullopt);
  EXPECT_EQ(prompter.OpenFileName({}), "");
}

TEST(Prompter, ConsoleAnswersChangeNothing) {
  ConsolePrompter prompter;
  EXPECT_EQ(prompter.Ask({"Create it?", "Publisher", Buttons::YesNo, Icon::Question, 0}), Answer::No);
  EXPECT_EQ(prompter.Ask({"Go on?", "", Buttons::YesNoCancel, Icon::Question, 0}), Answer::Cancel);
  prompter.policy = [](const Message& m) -> std::optional<Answer> {
    if (m.text == "Create it?") return Answer::Yes;
    return std::nullopt;
  };
  EXPECT_EQ(prompter.Ask({"Create it?", "Publisher", Buttons::YesNo, Icon::Question, 0}), Answer::Yes);
}

TEST(Prompter, FileFilters) {
  auto filters = ParseFileFilter("HTML Files (*.htm)|*.htm;*.html|All Files (*.*)|*.*");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].first, "HTML Files (*.htm)");
  EXPECT_EQ(filters[0].second, (std::vector<std::string>{"*.htm", "*.html"}));
  EXPECT_EQ(filters[1].second, (std::vector<std::string>{"*.*"}));
  EXPECT_TRUE(ParseFileFilter("").empty());
  // A description without patterns makes no pair and is dropped.
  EXPECT_TRUE(ParseFileFilter("lonely").empty());
}
