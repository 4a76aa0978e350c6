// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt-free half of the translations: values put into a text, telling a filled text
// from its pattern, counts, and the English a script's lines keep.
#include "shared/translation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

// A "translation" that shouts, so that a test sees whether it was asked.
std::string Shouting(const char*, const char* source) {
  std::string text = source;
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

struct InstalledShouting {
  InstalledShouting() { SetTranslateFunction(Shouting); }
  ~InstalledShouting() { SetTranslateFunction(nullptr); }
};

}  // namespace

TEST(Fill, PutsEachValueInOnce) {
  struct Case {
    const char* pattern;
    std::initializer_list<std::string_view> values;
    const char* expected;
  } cases[] = {
      {"Sending file %1 of %2..", {"3", "10"}, "Sending file 3 of 10.."},
      {"%2 before %1", {"one", "two"}, "two before one"},
      {"%1 and %1", {"x"}, "x and x"},
      // A value is not looked into: a file named "%2" stays as it is.
      {"Local: %1 (%2)", {"%2.htm", "b"}, "Local: %2.htm (b)"},
      // Placeholders without a value and other "%" stay.
      {"100% of %1, %3", {"a"}, "100% of a, %3"},
      {"trailing %", {}, "trailing %"},
      {"", {"a"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Fill(c.pattern, c.values), c.expected) << c.pattern;
}

TEST(IsFilledFrom, TellsAQuestionFromOthers) {
  const char* pattern = "The directory %1 was not found.. Would you like to create it?\r\n\r\nIf you choose 'No'.";
  EXPECT_TRUE(IsFilledFrom(Fill(pattern, {"public_html"}), pattern));
  EXPECT_TRUE(IsFilledFrom(Fill(pattern, {""}), pattern));
  // A value that holds the pattern's own words does not confuse it.
  EXPECT_TRUE(IsFilledFrom(Fill(pattern, {"a was not found.. b"}), pattern));
  EXPECT_FALSE(IsFilledFrom("The directory x was not found.", pattern));
  EXPECT_FALSE(IsFilledFrom("Upload complete..", pattern));
  const char* several = "The host key of %1 is not known yet: %2 key %3, kept in %4.";
  EXPECT_TRUE(IsFilledFrom(Fill(several, {"h", "ED25519", "SHA256:x", "/k"}), several));
  EXPECT_FALSE(IsFilledFrom("The host key of h has changed: ED25519 key x.", several));
  // Without placeholders only the text itself matches.
  EXPECT_TRUE(IsFilledFrom("No Files to publish!", "No Files to publish!"));
  EXPECT_FALSE(IsFilledFrom("No Files to publish!!", "No Files to publish!"));
}

TEST(Tr, EnglishUntilATranslationIsInstalled) {
  EXPECT_EQ(Tr("UploadRun", "Upload complete.."), "Upload complete..");
  {
    InstalledShouting shouting;
    EXPECT_EQ(Tr("UploadRun", "Upload complete.."), "UPLOAD COMPLETE..");
    EXPECT_EQ(Counted("SyncPublish", 1, TR_MARK("SyncPublish", "1 file"), TR_MARK("SyncPublish", "%1 files")), "1 FILE");
    EXPECT_EQ(Counted("SyncPublish", 0, "1 file", "%1 files"), "0 FILES");
    {
      // The lines scripts read keep their English, on this thread only.
      EnglishTexts english;
      EXPECT_EQ(Tr("SyncPlan", "a link to nothing"), "a link to nothing");
      std::string elsewhere;
      std::thread([&] { elsewhere = Tr("SyncPlan", "a link to nothing"); }).join();
      EXPECT_EQ(elsewhere, "A LINK TO NOTHING");
    }
    EXPECT_EQ(Tr("SyncPlan", "a link to nothing"), "A LINK TO NOTHING");
  }
  EXPECT_EQ(Tr("UploadRun", "Upload complete.."), "Upload complete..");
}

TEST(Counted, OneFormForOneTheOtherForEveryOtherNumber) {
  for (long long n : {0LL, 2LL, 11LL, 1000000LL})
    EXPECT_EQ(Counted("c", n, "1 folder", "%1 folders"), std::to_string(n) + " folders");
  EXPECT_EQ(Counted("c", 1, "1 folder", "%1 folders"), "1 folder");
}
