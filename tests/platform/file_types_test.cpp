// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_types.h"

#include "shared/registry.h"

#include <gtest/gtest.h>

// The test program's private desktop registers "Test Viewer" for HTML and GIF files.

TEST(FileTypes, ContentTypesAndNames) {
  EXPECT_EQ(ContentTypeOf("htm"), "text/html");
  // A leading dot and the letter case make no difference, so ".HTML" and "htm" reach the same
  // type.
  EXPECT_EQ(ContentTypeOf(".HTML"), "text/html");
  EXPECT_EQ(ContentTypeOf("gif"), "image/gif");
  EXPECT_EQ(ContentTypeOf("css"), "text/css");
  // An unknown extension and an empty one both give an empty type, with no generic fallback.
  EXPECT_EQ(ContentTypeOf("zzqq"), "");
  EXPECT_EQ(ContentTypeOf(""), "");
  EXPECT_FALSE(TypeNameOf("htm").empty());
}

// The program is found from either end, by content type or by extension, and both lead to the same
// desktop entry.
TEST(FileTypes, DefaultProgramAndOpenCommand) {
  FileTypeApp app = DefaultAppForType("text/html");
  EXPECT_EQ(app.id, "tamberly-test-viewer.desktop");
  EXPECT_EQ(app.name, "Test Viewer");
  // This form holds the bare program path, while the registry's command key below keeps the quoted
  // "%f" placeholder.
  EXPECT_EQ(OpenCommandOf(".htm"), "/bin/true ") << "the program path followed by a blank";
  EXPECT_EQ(OpenCommandOf("zzqq"), "");
  auto apps = AppsForType("image/gif");
  ASSERT_FALSE(apps.empty());
  EXPECT_EQ(apps[0].id, "tamberly-test-viewer.desktop");
}

TEST(FileTypes, ClassesRootAnswersTheRegistryQuestions) {
  EXPECT_EQ(RegReadString(RegRoot::ClassesRoot, ".htm", ""), "text/html");
  EXPECT_EQ(RegReadString(RegRoot::ClassesRoot, ".htm", "Content Type"), "text/html");
  // The default value of a type's key is the same text that TypeNameOf gives, so the two ways of
  // asking must agree.
  EXPECT_EQ(RegReadString(RegRoot::ClassesRoot, "text/html", ""), TypeNameOf("htm"));
  EXPECT_EQ(RegReadString(RegRoot::ClassesRoot, "text/html\\shell", ""), "tamberly-test-viewer.desktop");
  std::vector<std::string> verbs;
  // "Shell" is written with a capital here and in lower case above: the key path is matched
  // without regard to case.
  ASSERT_TRUE(RegListSubkeys(RegRoot::ClassesRoot, "text/html\\Shell", verbs));
  // The verbs are desktop entry ids, so each can be put straight into the paths read next.
  EXPECT_EQ(verbs.front(), "tamberly-test-viewer.desktop");
  EXPECT_EQ(RegReadString(RegRoot::ClassesRoot, "text/html\\shell\\tamberly-test-viewer.desktop", ""),
            "Open with Test Viewer");
  EXPECT_EQ(RegReadString(RegRoot::ClassesRoot, "text/html\\shell\\tamberly-test-viewer.desktop\\command", ""),
            "/bin/true \"%f\"");
  // Filled beforehand to show that a failed listing leaves the caller's vector untouched; an empty
  // vector could not tell that from being cleared.
  std::vector<std::string> none{"kept"};
  EXPECT_FALSE(RegListSubkeys(RegRoot::ClassesRoot, ".zzqq\\shell", none));
  EXPECT_EQ(none, std::vector<std::string>{"kept"});
  EXPECT_EQ(RegReadString(RegRoot::ClassesRoot, ".zzqq", ""), "");
  EXPECT_FALSE(RegWriteString(RegRoot::ClassesRoot, ".htm", "", "x")) << "the desktop's types are not ours to change";
}
