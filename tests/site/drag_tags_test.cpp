// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/drag_tags.h"

#include <gtest/gtest.h>

namespace {

// Checks how a dragged file becomes a link and then an HTML tag. FileLinkFor writes the address
// relative to the document or the base folder; DragTagFor takes a DragTagSource and the options
// and gives a begin text, an end text and a placement. The source hands over sizes, contents and
// the status text through callbacks, so the tests feed it fixed answers and need no files on disk.
const char Q = '"';

// The answers are the same for each path: 88 by 31, "3 KB" and one script line. No askStatusText
// is set here, so a test that turns StatusPrompt on brings its own.
DragTagSource Source(const std::string& path, const std::string& link) {
  DragTagSource s;
  s.path = path;
  s.link = link;
  s.imageSize = [](int& w, int& h) {
    w = 88;
    h = 31;
    return true;
  };
  s.sizeText = [] { return std::string("3 KB"); };
  s.fileText = [] { return std::optional<std::string>("var a = 1;\r\n"); };
  return s;
}

}  // namespace

TEST(FileLinks, FromTheDocumentOrTheSiteRoot) {
  struct Case {
    std::string file, document, base, link;
  };
  // With a document the link starts from the document's folder: from /site/docs to /site/img it
  // climbs one level, giving "../img/Logo.GIF". Without one it starts from the base folder, with
  // or without a slash at its end. Spaces, quotes, "#", "?" and "%" are escaped, while slashes and
  // letters such as "ß" stay as they are.
  const Case cases[] = {
      {"/site/img/Logo.GIF", "/site/docs/page.htm", "", "../img/Logo.GIF"},  // the case of the name is kept
      {"/site/docs/Logo.GIF", "/site/docs/page.htm", "", "Logo.GIF"},
      {"/site/img/a.gif", "", "/site", "img/a.gif"},
      {"/site/img/a.gif", "", "/site/", "img/a.gif"},
      {"/site/img/a.gif", "", "", ""},                          // untitled and no base folder selected
      {"/other/a.gif", "", "/site", "/other/a.gif"},            // outside the site: its full path
      {"/site/My Pictures/a#1.gif", "/site/index.htm", "", "My%20Pictures/a%231.gif"},
      {"/site/say \"hi\"?.htm", "/site/index.htm", "", "say%20%22hi%22%3F.htm"},
      {"/site/100%.htm", "", "/site", "100%25.htm"},
      {"/site/Straße/ü.gif", "/site/a/b.htm", "", "../Straße/ü.gif"},
      {"/Site/x.gif", "/site/x.htm", "", "../Site/x.gif"},      // two folders here, not one
  };
  for (const Case& c : cases) EXPECT_EQ(FileLinkFor(c.file, c.document, c.base), c.link) << c.file;
}

TEST(DragTags, TagForEachType) {
  // Left as constructed; the first case shows that this means picture size and ALT text on, BORDER
  // off.
  DragTagOptions defaults;
  DragTagOptions bare;
  bare.ImgHeightWidth = bare.AltFileSize = bare.Border0 = false;
  DragTagOptions border;
  border.Border0 = true;
  border.ImgHeightWidth = false;
  border.AltFileSize = false;
  DragTagOptions embed;
  embed.AudioType = 1;
  embed.VidControls = false;
  struct Case {
    std::string path;
    DragTagOptions options;
    TagPlacement placement;
    std::string begin, end;
  };
  // The link is the same in each case, so differences between the tags come from the path's
  // extension and the options.
  const std::string L = "img/a.gif";
  // For scripts the file's text ends the begin part, for a style sheet it opens the end part and
  // the placement is Head. AudioType 1 turns BGSOUND into EMBED, and VidControls off drops
  // CONTROLS.
  const Case cases[] = {
      {"/s/img/a.gif", defaults, TagPlacement::Wrap,
       "<IMG SRC=\"img/a.gif\" WIDTH=88 HEIGHT=31 ALT=\"a.gif - 3 KB\">", ""},
      {"/s/img/a.gif", bare, TagPlacement::Wrap, "<IMG SRC=\"img/a.gif\">", ""},
      {"/s/img/a.gif", border, TagPlacement::Wrap, "<IMG SRC=\"img/a.gif\" BORDER=0>", ""},
      {"/s/img/a.JPEG", bare, TagPlacement::Wrap, "<IMG SRC=\"img/a.gif\">", ""},
      {"/s/page.HTM", defaults, TagPlacement::Wrap, "<A HREF=\"img/a.gif\">", "</A>"},
      {"/s/tune.mid", defaults, TagPlacement::Wrap, "<BGSOUND SRC=\"img/a.gif\">", ""},
      {"/s/tune.wav", embed, TagPlacement::Wrap, "<EMBED SRC=\"img/a.gif\" HEIGHT=25 WIDTH=55>", ""},
      {"/s/clip.avi", defaults, TagPlacement::Wrap, "<IMG DYNSRC=\"img/a.gif\" CONTROLS>", ""},
      {"/s/clip.mov", embed, TagPlacement::Wrap, "<IMG DYNSRC=\"img/a.gif\">", ""},
      {"/s/code.js", defaults, TagPlacement::Wrap,
       "<SCRIPT LANGUAGE=\"JavaScript\">\r\n<!--// Begin JavaScript //\r\nvar a = 1;\r\n",
       "// End JavaScript //-->\r\n</SCRIPT>"},
      {"/s/code.vbs", defaults, TagPlacement::Wrap,
       "<SCRIPT LANGUAGE=\"VBScript\">\r\n<!--// Begin VBScript //\r\nvar a = 1;\r\n", "// End VBScript //-->\r\n</SCRIPT>"},
      {"/s/look.css", defaults, TagPlacement::Head, "<STYLE>\r\n<!--/* Begin StyleSheet */\r\n",
       "var a = 1;\r\n\r\n/* End StyleSheet */-->\r\n</STYLE>"},
      {"/s/notes.txt", defaults, TagPlacement::None, "", ""},
      {"/s/README", defaults, TagPlacement::None, "", ""},
  };
  for (const Case& c : cases) {
    DragTag tag = DragTagFor(Source(c.path, L), c.options);
    EXPECT_EQ(tag.placement, c.placement) << c.path;
    EXPECT_EQ(tag.begin, c.begin) << c.path;
    EXPECT_EQ(tag.end, c.end) << c.path;
  }
  // RealAudio puts the whole tag into the begin part. The outer object is 25 high and the EMBED
  // inside it 24, so the two heights cannot share one value.
  DragTag real = DragTagFor(Source("/s/live.ram", "live.ram"), defaults);
  EXPECT_EQ(real.begin,
            "<OBJECT\r\n\tCLASSID=\"clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA\"\r\n\tHEIGHT=25\r\n\tWIDTH=55>\r\n"
            "\t<PARAM NAME=CONTROLS VALUE=PlayButton>\r\n\t<PARAM NAME=SRC VALUE=\"live.ram\">\r\n"
            "<EMBED SRC=\"live.ram\" HEIGHT=24 WIDTH=55 CONTROLS=PlayButton>\r\n</OBJECT>");
}

TEST(DragTags, ImagesWithoutASizeAndNamesWithQuotes) {
  DragTagSource s = Source("/s/say \"cheese\".gif", "say%20%22cheese%22.gif");
  // False means that the size is not known: WIDTH and HEIGHT are then left out although the option
  // is on.
  s.imageSize = [](int&, int&) { return false; };
  DragTag tag = DragTagFor(s, DragTagOptions{});
  // The link carries a quote as %22, but the ALT text needs &quot;, because a bare quote would end
  // the attribute.
  EXPECT_EQ(tag.begin, "<IMG SRC=\"say%20%22cheese%22.gif\" ALT=\"say &quot;cheese&quot;.gif - 3 KB\">");
}

TEST(DragTags, LinksAskForAStatusText) {
  DragTagOptions ask;
  ask.StatusPrompt = true;
  struct Case {
    std::optional<std::string> answer;
    std::string begin;
  };
  // The answer sits in a JavaScript string inside an HTML attribute, so it is escaped twice over:
  // the apostrophe in "Joe's" gets a backslash and the double quotes become &quot;. An empty
  // answer and no answer both give the plain link.
  const Case cases[] = {
      {std::string("Our news"), "<A HREF=\"news.htm\" onMouseOver=\"window.status='Our news'\">"},
      {std::string("Joe's \"best\""), "<A HREF=\"news.htm\" onMouseOver=\"window.status='Joe\\'s &quot;best&quot;'\">"},
      {std::string(), "<A HREF=\"news.htm\">"},
      {std::nullopt, "<A HREF=\"news.htm\">"},
  };
  for (const Case& c : cases) {
    DragTagSource s = Source("/s/news.htm", "news.htm");
    int asked = 0;
    s.askStatusText = [&] {
      ++asked;
      return c.answer;
    };
    EXPECT_EQ(DragTagFor(s, ask).begin, c.begin);
    EXPECT_EQ(asked, 1);
    // The same source is used again with the prompt off; the counter staying at 1 proves that the
    // callback was not called a second time.
    EXPECT_EQ(DragTagFor(s, DragTagOptions{}).begin, "<A HREF=\"news.htm\">");
    EXPECT_EQ(asked, 1) << "only with StatusPrompt on";
  }
}

TEST(DragTags, UnreadableScriptsAndStyleSheetsInsertNothing) {
  for (const char* path : {"/s/a.js", "/s/a.css"}) {
    DragTagSource s = Source(path, "a");
    // An empty optional stands for a file that could not be read. The placement is then None, so
    // no empty script or style block reaches the document.
    s.fileText = [] { return std::optional<std::string>(); };
    EXPECT_EQ(DragTagFor(s, DragTagOptions{}).placement, TagPlacement::None) << path;
  }
  DragTagSource noEnd = Source("/s/a.js", "a");
  noEnd.fileText = [] { return std::optional<std::string>("alert(1)"); };
  std::string begin = DragTagFor(noEnd, DragTagOptions{}).begin;
  // Ten characters are the eight of "alert(1)" and the CR LF that was added because the text had
  // no line end.
  EXPECT_EQ(begin.substr(begin.size() - 10), "alert(1)\r\n") << "the closing comment starts a line of its own";
}

TEST(DragTags, LinkCommandsAndMenuEntries) {
  DragTag link = InsertLinkTag("a b.htm");
  EXPECT_EQ(link.placement, TagPlacement::Wrap);
  // The address goes in as given: the space is not turned into %20 as FileLinkFor would do.
  EXPECT_EQ(link.begin + link.end, std::string("<A HREF=") + Q + "a b.htm" + Q + "></A>");
  DragTag style = StyleSheetLinkTag("look.css");
  EXPECT_EQ(style.placement, TagPlacement::Head);
  EXPECT_EQ(style.begin, "<LINK REL=STYLE TYPE=\"text/css\" HREF=\"look.css\">");
  EXPECT_EQ(style.end, "");

  struct Case {
    std::string ext, caption;
    bool viewImage, linkStyle;
  };
  // Extensions come without their dot. An empty caption means that the type has no insert entry of
  // its own, as for "htm" and for a name without extension.
  const Case cases[] = {
      {"gif", "&Insert Image", true, false},     {"jpg", "&Insert Image", true, false},
      {"jpeg", "&Insert Image", true, false},    {"png", "&Insert Image", true, false},
      {"js", "&Insert Script", false, false},    {"vbs", "&Insert Script", false, false},
      {"midi", "&Insert Sound", false, false},   {"voc", "&Insert Sound", false, false},
      {"ra", "&Insert RealAudio", false, false}, {"mpg", "&Insert Movie", false, false},
      {"css", "&Insert Style Sheet", false, true}, {"htm", "", false, false},
      {"", "", false, false},
  };
  for (const Case& c : cases) {
    SpecialEntry e = SpecialEntryFor(c.ext);
    EXPECT_EQ(e.caption, c.caption) << c.ext;
    EXPECT_EQ(e.viewImage, c.viewImage) << c.ext;
    EXPECT_EQ(e.linkStyle, c.linkStyle) << c.ext;
  }
}
