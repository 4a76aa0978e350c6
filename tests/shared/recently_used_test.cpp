// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/recently_used.h"

#include "tests/support/temp_home.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// A list as a desktop's programs leave it: two entries of other programs, one with two
// programs' records, a comment and their own layout.
const std::string kOthers =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n"
    "  <bookmark href=\"file:///home/u/Pictures/a%20b.png\" added=\"2026-12-01T10:00:00.000000Z\" "
    "modified=\"2026-12-01T10:00:00.000000Z\" visited=\"2026-12-01T10:00:00.000000Z\">\n"
    "    <info>\n"
    "      <metadata owner=\"http://freedesktop.org\">\n"
    "        <mime:mime-type type=\"image/png\"/>\n"
    "        <bookmark:applications>\n"
    "          <bookmark:application name=\"Image Viewer\" exec=\"&apos;eog %u&apos;\" "
    "modified=\"2026-12-01T10:00:00.000000Z\" count=\"3\"/>\n"
    "        </bookmark:applications>\n"
    "      </metadata>\n"
    "    </info>\n"
    "  </bookmark>\n"
    "  <!-- kept as it is -->\n"
    "  <bookmark href=\"file:///home/u/site/index.htm\" added=\"2026-11-02T09:00:00Z\" "
    "modified=\"2026-11-02T09:00:00Z\" visited=\"2026-11-02T09:00:00Z\">\n"
    "    <info>\n"
    "      <metadata owner=\"http://freedesktop.org\">\n"
    "        <mime:mime-type type=\"text/html\"/>\n"
    "        <bookmark:applications>\n"
    "          <bookmark:application name=\"gedit\" exec=\"&apos;gedit %u&apos;\" "
    "modified=\"2026-11-02T09:00:00Z\" count=\"1\"/>\n"
    "        </bookmark:applications>\n"
    "      </metadata>\n"
    "    </info>\n"
    "  </bookmark>\n"
    "</xbel>\n";

// The first entry alone, from its indented start tag up to the comment after it, for checking that
// a change to another entry leaves it byte for byte the same.
const std::string kImage = kOthers.substr(kOthers.find("  <bookmark href=\"file:///home/u/Pictures"),
                                          kOthers.find("  <!--") - kOthers.find("  <bookmark href=\"file:///home/u/Pictures"));

// The default time is later than those in kOthers, so this use counts as the latest one.
RecentUse Use(const std::string& path, const std::string& time = "2027-01-02T15:40:00.000000Z") {
  return {path, "text/html", time};
}

}  // namespace

TEST(RecentlyUsed, ANewPageIsAddedAndEveryOtherEntryKeptByteForByte) {
  std::optional<std::string> out = RecordRecentUse(kOthers, Use("/home/u/site/new page&.htm"));
  ASSERT_TRUE(out.has_value());
  // Compares all the text before the closing root tag, which means that a new entry may only be
  // put in directly in front of that tag.
  EXPECT_EQ(out->substr(0, kOthers.rfind("</xbel>")), kOthers.substr(0, kOthers.rfind("</xbel>")))
      << "everything before the end stays as it was";
  // The blank becomes %20 and the ampersand %26, so no bare ampersand is left that would break the
  // XML. A new entry gets the time of use for all three of its dates.
  EXPECT_NE(out->find("<bookmark href=\"file:///home/u/site/new%20page%26.htm\" added=\"2027-01-02T15:40:00.000000Z\" "
                      "modified=\"2027-01-02T15:40:00.000000Z\" visited=\"2027-01-02T15:40:00.000000Z\">"),
            std::string::npos)
      << *out;
  // The first and the last match would be at the same place if the type occurred only once.
  EXPECT_NE(out->find("<mime:mime-type type=\"text/html\"/>"), out->rfind("<mime:mime-type type=\"text/html\"/>"))
      << "a second text/html entry";
  EXPECT_NE(out->find("<bookmark:application name=\"larkpad\" exec=\"&apos;larkpad %u&apos;\" "
                      "modified=\"2027-01-02T15:40:00.000000Z\" count=\"1\"/>"),
            std::string::npos);
  // The addresses come in the order of the file, with the new page last.
  EXPECT_EQ(RecentHrefs(*out), (std::vector<std::string>{"file:///home/u/Pictures/a%20b.png",
                                                         "file:///home/u/site/index.htm",
                                                         "file:///home/u/site/new%20page%26.htm"}));
}

TEST(RecentlyUsed, APageAlreadyListedGetsTheTimeAndOneMoreUse) {
  std::optional<std::string> once = RecordRecentUse(kOthers, Use("/home/u/site/index.htm"));
  ASSERT_TRUE(once.has_value());
  EXPECT_NE(once->find(kImage), std::string::npos) << "the other entry is untouched";
  // The added date stays that of the first listing; only modified and visited move to the time of
  // use.
  EXPECT_NE(once->find("added=\"2026-11-02T09:00:00Z\" modified=\"2027-01-02T15:40:00.000000Z\" "
                       "visited=\"2027-01-02T15:40:00.000000Z\""),
            std::string::npos)
      << *once;
  EXPECT_NE(once->find("<bookmark:application name=\"gedit\" exec=\"&apos;gedit %u&apos;\" "
                       "modified=\"2026-11-02T09:00:00Z\" count=\"1\"/>"),
            std::string::npos)
      << "the other program's record of the same page stays";
  // The page was listed, but not by this program, so its own record starts at 1 beside the one of
  // gedit.
  EXPECT_NE(once->find("name=\"larkpad\" exec=\"&apos;larkpad %u&apos;\" modified=\"2027-01-02T15:40:00.000000Z\" count=\"1\""),
            std::string::npos);
  // Feeding the result back in finds the record made above: its count goes from 1 to 2 and its
  // time moves on, and no second record is needed.
  std::optional<std::string> twice = RecordRecentUse(*once, Use("/home/u/site/index.htm", "2027-01-03T08:00:00.000000Z"));
  ASSERT_TRUE(twice.has_value());
  EXPECT_NE(twice->find("name=\"larkpad\" exec=\"&apos;larkpad %u&apos;\" modified=\"2027-01-03T08:00:00.000000Z\" count=\"2\""),
            std::string::npos)
      << *twice;
  EXPECT_EQ(RecentHrefs(*twice)->size(), 2u) << "still one entry for the page";
}

TEST(RecentlyUsed, AnEmptyOrMissingListIsStarted) {
  // Blanks and line ends alone count as an empty list, not as a damaged one.
  for (std::string existing : {"", "\n  \n"}) {
    std::optional<std::string> out = RecordRecentUse(existing, Use("/a.htm"));
    ASSERT_TRUE(out.has_value());
    // A backward search from position 0 can only match there, so this tests how the text begins.
    EXPECT_EQ(out->rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\"", 0), 0u);
    EXPECT_EQ(RecentHrefs(*out), std::vector<std::string>{"file:///a.htm"});
  }
}

TEST(RecentlyUsed, ADamagedListIsLeftAlone) {
  const std::string cut = kOthers.substr(0, kOthers.size() / 2);
  // Each text breaks the list in a different way, and one fault is enough to refuse it. XML itself
  // does not define &nbsp;, and it forbids the character with the number 0, even as a reference.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut off", cut},
      {"not XML", "recently used: a.htm"},
      {"another root", "<?xml version=\"1.0\"?><html></html>"},
      {"two roots", "<xbel></xbel><xbel></xbel>"},
      {"mismatched end", "<xbel><bookmark href=\"file:///a\"></info></xbel>"},
      {"open quote", "<xbel><bookmark href=\"file:///a></bookmark></xbel>"},
      {"bad entity", "<xbel><bookmark href=\"file:///a&nbsp;b\"/></xbel>"},
      {"text after the root", "<xbel></xbel>junk"},
      {"NUL reference", "<xbel><bookmark href=\"&#0;\"/></xbel>"},
  };
  for (const auto& c : cases) EXPECT_EQ(RecordRecentUse(c.text, Use("/a.htm")), std::nullopt) << c.what;

  TempHome home(false);
  std::string path = home.Write("recently-used.xbel", cut);
  // The same refusal on disk: the result is false and the file keeps its bytes, instead of a fresh
  // list taking its place.
  EXPECT_FALSE(RecordRecentUseIn(path, Use("/a.htm")));
  EXPECT_EQ(ReadBytes(path), cut) << "nothing of another program's list is lost";
  // A folder under the name of the list is not an empty list either, so this fails too.
  std::filesystem::create_directory(home.File("folder.xbel"));
  EXPECT_FALSE(RecordRecentUseIn(home.File("folder.xbel"), Use("/a.htm")));
}

TEST(RecentlyUsed, TheListIsCappedByDroppingTheEntriesUsedLongestAgo) {
  // The pages are added out of the order of their times, so that place in the list and age differ.
  std::optional<std::string> list = RecordRecentUse("", Use("/old.htm", "2020-01-01T00:00:00Z"));
  list = RecordRecentUse(*list, Use("/older.htm", "2019-01-01T00:00:00Z"));
  list = RecordRecentUse(*list, Use("/new.htm", "2027-01-01T00:00:00Z"));
  // This makes four entries for a limit of 3. The one from 2019 goes, although old.htm from 2020
  // stands before it in the list.
  list = RecordRecentUse(*list, Use("/newest.htm", "2027-01-02T00:00:00Z"), 3);
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(RecentHrefs(*list), (std::vector<std::string>{"file:///old.htm", "file:///new.htm", "file:///newest.htm"}));
  // The new time has to be set before the cut. With it old.htm is the latest, and new.htm of
  // 2027-01-01 is the one to go; with its time of 2020 the page just used would be dropped. It
  // also keeps its place at the front.
  list = RecordRecentUse(*list, Use("/old.htm", "2027-01-03T00:00:00Z"), 2);
  EXPECT_EQ(RecentHrefs(*list), (std::vector<std::string>{"file:///old.htm", "file:///newest.htm"}))
      << "the page used now stays, even when it was the oldest";
}

TEST(RecentlyUsed, TheFileIsWrittenWholeAndPrivate) {
  TempHome home(false);
  std::string path = home.File("data/recently-used.xbel");
  ASSERT_TRUE(RecordRecentUseIn(path, Use("/home/u/a.htm")));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask leaves only the permission bits. Nobody but the owner may read a new list, since it
  // tells which files were used.
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "a new list";
  EXPECT_EQ(RecentHrefs(ReadBytes(path)), std::vector<std::string>{"file:///home/u/a.htm"});
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(RecordRecentUseIn(path, Use("/home/u/b.htm")));
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // 0640 differs from the mode of a new list, so it shows that the mode is taken from the file
  // already there and not set afresh with each write.
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "an existing list keeps its mode";
  EXPECT_EQ(RecentHrefs(ReadBytes(path))->size(), 2u);
}

TEST(RecentlyUsed, FileUrisEncodeWhatIsNotPlain) {
  // Encoding works on bytes: the accented letter is C3 A9 in UTF-8 and gives %C3%A9. Slashes stay
  // as they are, while a percent sign has to become %25, or decoding would take it for the start
  // of an escape. Each row is checked in both directions.
  const struct {
    std::string path, uri;
  } cases[] = {
      {"/home/u/a.htm", "file:///home/u/a.htm"},
      {"/a b/c#d?.htm", "file:///a%20b/c%23d%3F.htm"},
      {"/caf\xC3\xA9.htm", "file:///caf%C3%A9.htm"},
      {"/100%.htm", "file:///100%25.htm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileUri(c.path), c.uri);
    EXPECT_EQ(PathOfFileUri(c.uri), c.path);
  }
  // An empty host and localhost both mean this machine; another host, as below, gives no path.
  EXPECT_EQ(PathOfFileUri("file://localhost/a.htm"), "/a.htm");
  // The scheme is matched in any case, and hex digits may be in lower case. The escape %2f decodes
  // to a slash, so encoding the path again would not give the same address.
  EXPECT_EQ(PathOfFileUri("FILE:///a%2fb"), "/a/b");
  EXPECT_EQ(PathOfFileUri("https://example.org/a.htm"), std::nullopt);
  EXPECT_EQ(PathOfFileUri("file://host/a.htm"), std::nullopt);
  // An escape needs two hex digits, so one that is cut off makes the whole address invalid.
  EXPECT_EQ(PathOfFileUri("file:///a%2"), std::nullopt);
  // A NUL would end the path early in calls that take C strings, so this address gives none.
  EXPECT_EQ(PathOfFileUri("file:///a%00"), std::nullopt);
}
