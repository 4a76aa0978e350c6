// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/page_skeleton.h"

#include <gtest/gtest.h>

namespace {

// Checks the HTML text of a new page as a function of its options and target path, without any
// dialog or file. Lines() joins the expected lines with CR LF for comparing a whole page, while
// LineOf() picks out one line so that a test can look at a single tag. The target path matters
// because image and sound paths are written relative to it. Options are switched on by flags
// separate from their values, so a value can be missing while its flag is set.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  // Removes the break after the last line, since the page text ends without one. The list must
  // hold at least one line, or the size would wrap below zero.
  text.resize(text.size() - 2);
  return text;
}

// The line of the page that starts with `prefix`, or empty.
std::string LineOf(const std::string& text, const std::string& prefix) {
  // Searching with the break in front ties the prefix to the start of a line, so the first line of
  // the text cannot be found.
  size_t at = text.find("\r\n" + prefix);
  if (at == std::string::npos) return {};
  at += 2;
  return text.substr(at, text.find("\r\n", at) - at);
}

}  // namespace

TEST(PageSkeleton, TitleAloneGivesTheBareSkeleton) {
  PageSkeleton page;
  page.title = "My Page";
  EXPECT_EQ(PageSkeletonText(page, "/web/new.htm"),
            Lines({"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">", "<HTML>", "<HEAD>", "",
                   "<META NAME=\"GENERATOR\" CONTENT=\"Tamberly(v1.45)\">", "<TITLE>My Page</TITLE>", "", "</HEAD>",
                   "<BODY>", "", "", "", "</BODY>", "</HTML>"}));
}

TEST(PageSkeleton, DescriptionAndKeywordsComeBeforeTheTitle) {
  PageSkeleton page;
  page.description = "Recipes";
  page.keywords = "Cookies, Chocolate";
  std::string text = PageSkeletonText(page, "/web/new.htm");
  size_t description = text.find("<META HTTP-EQUIV=\"DESCRIPTION\" CONTENT=\"Recipes\">");
  size_t keywords = text.find("<META HTTP-EQUIV=\"KEYWORDS\" CONTENT=\"Cookies, Chocolate\">");
  size_t title = text.find("<TITLE></TITLE>");
  ASSERT_NE(description, std::string::npos);
  ASSERT_NE(keywords, std::string::npos);
  EXPECT_LT(description, keywords);
  EXPECT_LT(keywords, title) << "an empty title is written all the same";
}

TEST(PageSkeleton, BodyAttributesInTheirFixedOrder) {
  struct Case {
    const char* what;
    PageSkeleton page;
    const char* target;
    const char* body;
  } cases[] = {
      {"colours", [] {
         PageSkeleton p;
         // Colours hold red in the lowest byte: 0x0000FF is written as #FF0000, and 0xFF0000 as
         // #0000FF.
         p.backColorOn = true, p.backColor = 0x0000FF;
         p.linkColorOn = true, p.linkColor = 0xFF0000;
         p.textColorOn = true, p.textColor = 0;
         return p;
       }(), "/web/index.htm", "<BODY BGCOLOR=\"#FF0000\" TEXT=\"#000000\" LINK=\"#0000FF\">"},
      {"everything", [] {
         PageSkeleton p;
         // With everything on, the order is BGCOLOR, TEXT, BACKGROUND, LINK, VLINK, whatever the
         // order of assignment here.
         p.backColorOn = p.textColorOn = p.linkColorOn = p.vlinkColorOn = p.imageOn = true;
         p.backColor = 0xFFFFFF, p.textColor = 0x000080, p.linkColor = 0x00FF00, p.vlinkColor = 0x808080;
         p.image = "/web/img/bg.gif";
         return p;
       }(), "/web/index.htm",
       "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#800000\" BACKGROUND=\"img/bg.gif\" LINK=\"#00FF00\" VLINK=\"#808080\">"},
      {"image one level up", [] {
         PageSkeleton p;
         // From /web/sub/p.htm the image lies one folder up, which gives ../bg.gif.
         p.imageOn = true, p.image = "/web/bg.gif";
         return p;
       }(), "/web/sub/p.htm", "<BODY BACKGROUND=\"../bg.gif\">"},
      {"a ticked colour without a colour", [] {
         PageSkeleton p;
         // Only the flag is set; the attribute is still written, using the default colour, black.
         p.linkColorOn = true;
         return p;
       }(), "/web/index.htm", "<BODY LINK=\"#000000\">"},
      {"a quote in a file name", [] {
         PageSkeleton p;
         // An unescaped quote would end the attribute's value early, so it becomes %22.
         p.imageOn = true, p.image = "/web/a\"b.gif";
         return p;
       }(), "/web/index.htm", "<BODY BACKGROUND=\"a%22b.gif\">"},
      {"blanks in the path, escaped as in every link", [] {
         PageSkeleton p;
         // An unescaped "#" would start a fragment and cut the file name short, so it becomes %23.
         p.imageOn = true, p.image = "/web/My Pictures/sky #1.gif";
         return p;
       }(), "/web/index.htm", "<BODY BACKGROUND=\"My%20Pictures/sky%20%231.gif\">"},
  };
  for (const auto& c : cases) EXPECT_EQ(LineOf(PageSkeletonText(c.page, c.target), "<BODY"), c.body) << c.what;
}

TEST(PageSkeleton, BaseFontAndSound) {
  PageSkeleton page;
  page.fontOn = true;
  page.fontFace = "Arial";
  EXPECT_EQ(LineOf(PageSkeletonText(page, "/web/index.htm"), "<BASEFONT"), "<BASEFONT FACE=\"Arial\">");
  // The size is text, and while it is empty the SIZE attribute is left out, as in the check
  // before.
  page.fontSize = "3";
  EXPECT_EQ(LineOf(PageSkeletonText(page, "/web/index.htm"), "<BASEFONT"), "<BASEFONT FACE=\"Arial\" SIZE=3>");

  PageSkeleton sound;
  sound.soundOn = true;
  sound.sound = "/web/tune.mid";
  EXPECT_EQ(LineOf(PageSkeletonText(sound, "/web/index.htm"), "<BGSOUND"), "<BGSOUND SRC=\"tune.mid\">");
  sound.soundLoop = true;
  std::string text = PageSkeletonText(sound, "/web/index.htm");
  EXPECT_EQ(LineOf(text, "<BGSOUND"), "<BGSOUND SRC=\"tune.mid\" LOOP=\"INFINITE\">");
  EXPECT_LT(text.find("<BODY>"), text.find("<BGSOUND")) << "the sound follows the BODY line";
}

TEST(PageSkeleton, TargetNames) {
  EXPECT_EQ(PageBuilderHereTarget("/web", "index"), "/web/index.htm");
  EXPECT_EQ(PageBuilderHereTarget("/web/", "Index.HTML"), "/web/Index.HTML") << "the name keeps its case";
  // The dot in the folder name my.site is not taken for an extension, so ".htm" is still added.
  EXPECT_EQ(WithHtmExtension("/web/my.site/page"), "/web/my.site/page.htm");
  EXPECT_EQ(WithHtmExtension("/web/page.shtml"), "/web/page.shtml");
}

TEST(PageSkeleton, TypedTextCannotBreakThePage) {
  // A quote would end CONTENT early and an angle bracket would open a tag; "&" is kept, since
  // users type entities and mean them.
  PageSkeleton page;
  page.title = "<Café> & \"Tea\"";
  page.description = "A \"quoted\" desc <b>";
  page.keywords = "fish & \"chips\"";
  std::string text = PageSkeletonText(page, "/web/new.htm");
  // The two places are escaped differently: TITLE changes angle brackets and keeps quotes, while
  // CONTENT changes quotes and keeps "<b>" as typed.
  EXPECT_NE(text.find("<TITLE>&lt;Café&gt; & \"Tea\"</TITLE>"), std::string::npos) << text;
  EXPECT_NE(text.find("CONTENT=\"A &quot;quoted&quot; desc <b>\">"), std::string::npos) << text;
  EXPECT_NE(text.find("CONTENT=\"fish & &quot;chips&quot;\">"), std::string::npos) << text;
}
