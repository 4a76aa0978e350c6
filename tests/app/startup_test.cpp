#include "editor/app/startup.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(Startup, LoadSecondsPattern) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0.43, ".43"}, {0.5, ".5"}, {12, "12."}, {1.456, "1.46"}, {0, "."}, {2.999, "3."}, {10.05, "10.05"}};
  for (const auto& c : cases) EXPECT_EQ(FormatLoadSeconds(c.seconds), c.text) << c.seconds;
}

TEST(Startup, CommandLineIsOnePath) {
  EXPECT_EQ(CommandLineFile({"larkpad"}), "");
  EXPECT_EQ(CommandLineFile({"larkpad", "/web/my", "page.htm"}), "/web/my page.htm") << "taken whole";
  EXPECT_EQ(CommandLineFile({"larkpad", "/web/\"quoted\".htm"}), "/web/\"quoted\".htm");
  EXPECT_EQ(CommandLineFile({"larkpad", "rel.htm"}), QDir::current().absoluteFilePath("rel.htm").toStdString());
}
