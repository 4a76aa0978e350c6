// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/site_pages.h"
#include "editor/find/site_replace.h"
#include "editor/find/site_search.h"

#include "tests/support/temp_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// Runs site-wide search and replace on real files in temporary folders. A query is compiled into a
// matcher, which is given to a page function directly or shared with a search or replace job. For
// a job the test first waits until it has finished and then takes its results, which come in page
// order. The replace tests read the files back, because the bytes on disk are what must hold.
std::shared_ptr<const TextMatcher> Matcher(SearchQuery query) {
  CompiledSearch compiled = CompileSearch(query);
  EXPECT_TRUE(compiled.matcher) << compiled.error;
  return std::shared_ptr<const TextMatcher>(std::move(compiled.matcher));
}

template <typename Job>
void WaitFor(Job& job) {
  // Bounded, so that a job that never ends fails the test instead of hanging it.
  for (int i = 0; i < 6000 && !job.Finished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The wait is at most 6000 times 10 ms, about a minute. A failed ASSERT returns from this helper
  // only, so the calling test still goes on to its next line.
  ASSERT_TRUE(job.Finished());
}

// Strips the site folder and the slash after it, so that expectations do not depend on where the
// temporary folder lies. Every path must begin with site.path(), which must not end in a slash
// itself.
std::vector<std::string> Relative(const TempHome& site, const std::vector<std::string>& paths) {
  std::vector<std::string> out;
  for (const auto& p : paths) out.push_back(p.substr(site.path().size() + 1));
  return out;
}

}  // namespace

TEST(ListSitePages, TextPagesOnlyAndNeverOutOfTheSite) {
  TempHome outside(false);
  outside.Write("secret.htm", "td");
  TempHome site(false);
  site.Write("index.htm", "x");
  site.Write("Style.CSS", "x");
  site.Write("b/page.html", "x");
  site.Write("b/c/deep.php", "x");
  site.Write("a/script.js", "x");
  site.Write("a/picture.png", "x");
  // Without an extension a file is not taken for a text page.
  site.Write("notes", "x");
  site.Write(".git/config.htm", "x");
  site.Write("CVS/Entries.txt", "x");
  site.Write("b/.svn/entries.xml", "x");
  // The two names that start with a dot and end in a tamberly suffix must stay out of the list
  // although they contain ".htm".
  site.Write(".index.htm.a1b2c3.tamberly-tmp", "x");
  site.Write(".index.htm.tamberly-upload", "x");
  // One link leads to a folder outside the site and one to a page there. Following either would
  // list secret.htm, and a replace over the list could then write outside the site.
  ASSERT_EQ(::symlink(outside.path().c_str(), site.File("linked").c_str()), 0);
  ASSERT_EQ(::symlink(outside.File("secret.htm").c_str(), site.File("secret.htm").c_str()), 0);
  // The name ends like a page, but it is a FIFO, so the extension alone must not decide.
  ASSERT_EQ(::mkfifo(site.File("pipe.htm").c_str(), 0600), 0);

  SitePages pages = ListSitePages(site.path());
  // Pages of a folder come before those of its subfolders, and names sort by byte: "Style.CSS"
  // precedes "index.htm" because capital S is below small i.
  EXPECT_EQ(Relative(site, pages.paths),
            (std::vector<std::string>{"Style.CSS", "index.htm", "a/script.js", "b/page.html", "b/c/deep.php"}));
  EXPECT_EQ(pages.unreadableFolders, 0u);
  EXPECT_TRUE(ListSitePages(site.File("missing")).paths.empty());
  // A site folder that cannot be opened is counted as unreadable, which tells it apart from a site
  // that merely has no pages.
  EXPECT_EQ(ListSitePages(site.File("missing")).unreadableFolders, 1u);
}

TEST(SearchPage, LinesColumnsAndWhatTheListShows) {
  TempHome site(false);
  struct Case {
    const char* bytes;
    std::vector<std::pair<int64_t, size_t>> lineAndColumn;
  } cases[] = {
      {"td\nx td\n\ntd", {{1, 0}, {2, 2}, {4, 0}}},
      {"td\r\nx td\r\n\r\ntd\r\n", {{1, 0}, {2, 2}, {4, 0}}},
      {"td\rx td\r\rtd", {{1, 0}, {2, 2}, {4, 0}}},   // lone CRs end lines too
      {"é TD", {{1, 3}}},                              // columns count bytes, as the editor does
      {"\xEF\xBB\xBFtd", {{1, 0}}},                    // the byte-order mark is no part of the text
  };
  // The flags after the text are match case, whole word and regular expression, in that order.
  auto matcher = Matcher({"td", false, false, false});
  for (const Case& c : cases) {
    std::string path = site.Write("page.htm", c.bytes);
    SitePageHits page = SearchPage(path, *matcher);
    EXPECT_EQ(page.outcome, PageOutcome::Searched);
    std::vector<std::pair<int64_t, size_t>> got;
    for (const SiteHit& hit : page.hits) got.emplace_back(hit.line, hit.column);
    EXPECT_EQ(got, c.lineAndColumn) << c.bytes;
    // hitCount is compared on its own because it is a separate field from the size of the hit
    // list.
    EXPECT_EQ(page.hitCount, c.lineAndColumn.size());
  }

  // The 500 letters and the tab put the hit at byte column 501, and CAFÉ is 5 bytes long because É
  // takes two. Both sides are long enough that the excerpt has to be cut at each end.
  std::string longLine = std::string(500, 'a') + "\tCAFÉ" + std::string(500, 'b');
  SitePageHits page = SearchPage(site.Write("long.htm", "x\n" + longLine + "\n"), *Matcher({"café"}));
  ASSERT_EQ(page.hits.size(), 1u);
  const SiteHit& hit = page.hits[0];
  EXPECT_EQ(hit.line, 2);
  EXPECT_EQ(hit.column, 501u);
  EXPECT_EQ(hit.length, 5u);
  // excerptAt and excerptLength are offsets into the excerpt, not the line, so they must allow for
  // the three-byte ellipsis in front.
  EXPECT_EQ(hit.excerpt.substr(hit.excerptAt, hit.excerptLength), "CAFÉ");
  EXPECT_EQ(hit.excerpt.substr(0, 3), "\xE2\x80\xA6") << "cut before the hit";
  EXPECT_EQ(hit.excerpt.substr(hit.excerpt.size() - 3), "\xE2\x80\xA6") << "and after it";
  EXPECT_LT(hit.excerpt.size(), 200u);
  EXPECT_EQ(hit.excerpt[hit.excerptAt - 1], ' ') << "the tab is shown as a blank";

  // The length of 5 keeps the NUL and the text after it. A page with a NUL is reported as NotText
  // even though "td" stands before it.
  EXPECT_EQ(SearchPage(site.Write("binary.htm", std::string("td\0td", 5)), *matcher).outcome, PageOutcome::NotText);
  EXPECT_EQ(SearchPage(site.File("gone.htm"), *matcher).outcome, PageOutcome::NotText);
}

TEST(SiteSearch, FindsEveryPageInListOrder) {
  TempHome site(false);
  for (int i = 0; i < 60; ++i) {
    std::string name = "f" + std::to_string(i / 10) + "/p" + std::to_string(i % 10) + ".htm";
    // Every third of the 60 pages matches, which makes 20 pages with three hits each: two in the
    // first line and the capital TD in the second. That gives the 60 hits expected below.
    site.Write(name, i % 3 == 0 ? "<td>Café</td>\n<TD>" : "nothing");
  }
  site.Write("f9/bin.htm", std::string("td\0", 3));
  SiteSearch search(site.path(), Matcher({"td", false, true, false}), 4);
  WaitFor(search);
  std::vector<std::string> pages;
  size_t hits = 0;
  for (const SitePageHits& page : search.TakeResults()) {
    pages.push_back(page.path.substr(site.path().size() + 1));
    hits += page.hitCount;
  }
  // The 20 pages with hits and the skipped binary page; pages searched without a hit are not in
  // the results. Progress counts those too, hence 61.
  ASSERT_EQ(pages.size(), 21u);
  EXPECT_EQ(pages.front(), "f0/p0.htm");
  EXPECT_EQ(pages[1], "f0/p3.htm");
  EXPECT_EQ(pages.back(), "f9/bin.htm") << "a skipped page is listed as well";
  EXPECT_EQ(hits, 60u);
  EXPECT_FALSE(search.Cancelled());
  EXPECT_EQ(search.progress().done, 61u);
}

TEST(SiteSearch, StopsAtAnExpressionThatNeverEnds) {
  TempHome site(false);
  // Forty a's followed by b let the nested repeat split the run in a huge number of ways before it
  // can fail at the end.
  for (int i = 0; i < 5; ++i) site.Write("p" + std::to_string(i) + ".htm", std::string(40, 'a') + "b");
  SiteSearch search(site.path(), Matcher({"(a+)+$", false, false, true}), 1);
  WaitFor(search);
  std::vector<SitePageHits> results = search.TakeResults();
  // The first page that proves too complex ends the whole job and is itself reported, so the other
  // four pages give no result.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, PageOutcome::TooComplex);
  EXPECT_FALSE(search.Cancelled()) << "stopped by the expression, not by the user";
}

TEST(SiteSearch, CancelEndsTheSearch) {
  TempHome site(false);
  for (int i = 0; i < 300; ++i) site.Write("p" + std::to_string(i) + ".htm", "td");
  SiteSearch search(site.path(), Matcher({"td"}), 2);
  search.Cancel();
  WaitFor(search);
  EXPECT_TRUE(search.Cancelled());
  // How many pages are done before the cancel takes effect depends on timing, so only an upper
  // bound can be tested.
  EXPECT_LT(search.TakeResults().size(), 300u);
}

// Only the hits change: the encoding, every line end and the end of the file stay.
TEST(ReplaceInPage, KeepsEveryOtherByte) {
  TempHome site(false);
  struct Case {
    const char* before;
    SearchQuery query;
    const char* with;
    const char* after;
    size_t count;
  } cases[] = {
      {"<td>\n<TD>\r\nx td", {"td", false, true, false}, "th", "<th>\n<th>\r\nx th", 3},
      {"\xEF\xBB\xBF" "Café\n", {"café"}, "Tea", "\xEF\xBB\xBF" "Tea\n", 1},
      {"caf\xE9 \xE9t\xE9", {"café"}, "Caf\xC3\xA9 \xE2\x98\x83", "Caf\xE9 &#9731; \xE9t\xE9", 1},  // Windows-1252
      {"a;\nb;", {"(\\w);", false, false, true}, "\\1\\n", "a\n\nb\n", 2},
      {"no hit", {"td"}, "th", "no hit", 0},
  };
  for (const Case& c : cases) {
    std::string path = site.Write("page.htm", c.before);
    CompiledSearch compiled = CompileSearch(c.query);
    std::string error;
    // A regular expression's replacement is parsed against its group count, so that a reference to
    // a missing group fails here and not during the write. The literal is wrapped in an optional
    // to give both branches one type.
    auto with = c.query.regex ? ReplaceTemplate::Parse(c.with, compiled.matcher->GroupCount(), error)
                              : std::optional(ReplaceTemplate::Literal(c.with));
    ASSERT_TRUE(with) << error;
    PageReplaced replaced = ReplaceInPage(path, *compiled.matcher, *with);
    EXPECT_EQ(replaced.error, "") << c.before;
    EXPECT_EQ(replaced.count, c.count) << c.before;
    // In the Windows-1252 case é is written back as the single byte E9, while the snowman, which
    // that encoding lacks, becomes the reference &#9731;. In the group case "a;" becomes "a" and a
    // newline, and the newline already there stays, hence the empty line.
    EXPECT_EQ(ReadBytes(path), c.after) << c.before;
  }
}

TEST(ReplaceInPage, ARefusedWriteLeavesThePage) {
  TempHome site(false);
  std::string path = site.Write("page.htm", "td");
  // The folder stays writable, so the refusal has to come from the page's own mode; swapping in a
  // new file by rename would not be stopped by it.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  auto matcher = Matcher({"td"});
  PageReplaced replaced = ReplaceInPage(path, *matcher, ReplaceTemplate::Literal("th"));
  EXPECT_EQ(replaced.error, "could not be written; it is as it was");
  // The hit was found, but the count tells of hits written, so a failed write reports 0.
  EXPECT_EQ(replaced.count, 0u);
  EXPECT_EQ(ReadBytes(path), "td");
}

TEST(SiteReplace, WritesTheChosenPagesInOrder) {
  TempHome site(false);
  std::vector<std::string> pages = {site.Write("a.htm", "td td"), site.Write("b.htm", "td"),
                                    site.Write("c.htm", "td")};
  // The page in the middle is left out and the last one does not exist. Results must match the
  // given list entry by entry, with the failure in its own place.
  SiteReplace replace({pages[0], pages[2], site.File("gone.htm")}, Matcher({"TD"}), ReplaceTemplate::Literal("th"));
  WaitFor(replace);
  std::vector<PageReplaced> results = replace.TakeResults();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].count, 2u);
  EXPECT_EQ(results[1].count, 1u);
  EXPECT_EQ(results[2].error, "could not be read");
  EXPECT_EQ(ReadBytes(pages[0]), "th th");
  EXPECT_EQ(ReadBytes(pages[1]), "td") << "not chosen";
  EXPECT_EQ(ReadBytes(pages[2]), "th");
}
