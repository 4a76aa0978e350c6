// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/drag_tags.h"

#include "shared/file_system.h"
#include "shared/paths.h"
#include "shared/string_ops.h"

#include <algorithm>

namespace {

// Builds the HTML text for a file from its extension, its link and the user's options, without
// touching the document itself. FileLinkFor makes the escaped link that the tag builders then put
// between quotes unchanged. DragTagFor picks one branch by extension and asks the callbacks of its
// source only for what that branch needs. The result carries a placement and two pieces of text;
// SpecialEntryFor sorts extensions with the same tests, so menu and tags agree on the file
// families.
constexpr const char* Q = "\"";
constexpr const char* CRLF = "\r\n";

// The comparison is exact: extensions must arrive in lower case and without the dot.
bool OneOf(const std::string& ext, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* e) { return ext == e; });
}

// Besides the classic picture types, those of today's pages.
bool IsImage(const std::string& ext) { return OneOf(ext, {"jpg", "jpeg", "gif", "bmp", "png", "webp", "svg"}); }
bool IsScript(const std::string& ext) { return OneOf(ext, {"js", "vbs"}); }
bool IsSound(const std::string& ext) { return OneOf(ext, {"mid", "midi", "wav", "voc"}); }
bool IsMovie(const std::string& ext) { return OneOf(ext, {"mov", "avi", "mpg"}); }
bool IsRealAudio(const std::string& ext) { return OneOf(ext, {"ra", "ram"}); }

std::string TrimRightBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool EndsWithLineBreak(const std::string& text) { return !text.empty() && (text.back() == '\n' || text.back() == '\r'); }

// A status text inside onMouseOver="window.status='...'".
std::string EscapeStatusText(const std::string& text) {
  std::string js;
  for (char c : text) {
    // Backslash and apostrophe would otherwise end or alter the script string in single quotes
    // that holds the text.
    if (c == '\\' || c == '\'') js += '\\';
    if (c == '\r' || c == '\n') {
      js += ' ';
      continue;
    }
    js += c;
  }
  // The script escapes come first because the browser undoes the entities before it runs the
  // script: it's "x" becomes it\'s &quot;x&quot; here.
  return EscapeAttribute(js);
}

}  // namespace

std::string EscapeAttribute(const std::string& text) {
  std::string out;
  // One pass over the source text, so the "&" of an entity just written is not escaped again.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string FileLinkFor(const std::string& file, const std::string& currentFile, const std::string& baseDir) {
  if (file.empty()) return {};
  if (!currentFile.empty()) {
    // Folders are compared exactly: on this file system "Web" and "web" are two folders.
    if (FolderOfPath(currentFile) == FolderOfPath(file)) return EscapeLinkPath(FileNameOfPath(file));
    return EscapeLinkPath(RelativeLink(file, currentFile));
  }
  if (baseDir.empty()) return {};
  // With the closing slash, "/web2/a.htm" is not mistaken for a file below "/web", and the cut
  // below leaves no leading slash: "/web/img/a.gif" gives "img/a.gif".
  std::string root = baseDir.back() == '/' ? baseDir : baseDir + "/";
  // A file outside the site (another base folder's list) is linked by its full path.
  if (file.compare(0, root.size(), root) != 0) return EscapeLinkPath(file);
  return EscapeLinkPath(file.substr(root.size()));
}

DragTag DragTagFor(const DragTagSource& source, const DragTagOptions& options) {
  const std::string ext = ExtensionOfPath(source.path);
  const std::string& L = source.link;
  // Starts with placement None, which is what an unknown extension or an unreadable script or
  // style sheet returns.
  DragTag tag;
  if (ext == "htm" || ext == "html") {
    std::string text;
    // Cancel and an empty answer both lead to the plain link without onMouseOver.
    if (options.StatusPrompt && source.askStatusText) text = source.askStatusText().value_or("");
    tag.placement = TagPlacement::Wrap;
    tag.begin = text.empty() ? "<A HREF=" + std::string(Q) + L + Q + ">"
                             : "<A HREF=" + std::string(Q) + L + Q + " onMouseOver=" + Q + "window.status='" +
                                   EscapeStatusText(text) + "'" + Q + ">";
    tag.end = "</A>";
  } else if (IsImage(ext)) {
    std::string t = "<IMG SRC=" + std::string(Q) + L + Q + (options.Border0 ? " BORDER=0 " : " ");
    int width = 0, height = 0;
    // The size attributes are left out when there is no callback or it reports failure, so no
    // made-up 0 by 0 gets into the tag.
    if (options.ImgHeightWidth && source.imageSize && source.imageSize(width, height))
      t += "WIDTH=" + std::to_string(width) + " HEIGHT=" + std::to_string(height) + " ";
    if (options.AltFileSize)
      t += "ALT=" + std::string(Q) + EscapeAttribute(FileNameOfPath(source.path)) + " - " +
           (source.sizeText ? source.sizeText() : std::string()) + Q + " ";
    tag.placement = TagPlacement::Wrap;
    // Each attribute above ends with a blank for the next one; the last blank goes here, so with
    // all options off the tag is <IMG SRC="a.gif">.
    tag.begin = TrimRightBlanks(t) + ">";
  } else if (IsScript(ext)) {
    auto content = source.fileText ? source.fileText() : std::nullopt;
    // Leaves before the placement is set, so the caller sees None rather than an empty script.
    if (!content) return tag;
    std::string N = ext == "vbs" ? "VBScript" : "JavaScript";
    // The closing comment starts a line of its own even when the file has no final line end.
    std::string body = *content + (content->empty() || EndsWithLineBreak(*content) ? "" : CRLF);
    tag.placement = TagPlacement::Wrap;
    tag.begin = "<SCRIPT LANGUAGE=" + std::string(Q) + N + Q + ">" + CRLF + "<!--// Begin " + N + " //" + CRLF + body;
    // The HTML comment hides the code from browsers without scripting. Its end stands behind "//",
    // so JavaScript reads that line as a comment too.
    tag.end = "// End " + N + " //-->" + CRLF + "</SCRIPT>";
  } else if (IsSound(ext)) {
    tag.placement = TagPlacement::Wrap;
    tag.begin = options.AudioType == 0 ? "<BGSOUND SRC=" + std::string(Q) + L + Q + ">"
                                       : "<EMBED SRC=" + std::string(Q) + L + Q + " HEIGHT=25 WIDTH=55>";
  } else if (IsMovie(ext)) {
    tag.placement = TagPlacement::Wrap;
    tag.begin = "<IMG DYNSRC=" + std::string(Q) + L + Q + (options.VidControls ? " CONTROLS>" : ">");
  } else if (IsRealAudio(ext)) {
    tag.placement = TagPlacement::Wrap;
    // The EMBED inside the OBJECT is for browsers that do not know the OBJECT, so the link has to
    // be written in both places.
    tag.begin = std::string("<OBJECT") + CRLF + "\tCLASSID=" + Q + "clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA" + Q +
                CRLF + "\tHEIGHT=25" + CRLF + "\tWIDTH=55>" + CRLF + "\t<PARAM NAME=CONTROLS VALUE=PlayButton>" + CRLF +
                "\t<PARAM NAME=SRC VALUE=" + Q + L + Q + ">" + CRLF + "<EMBED SRC=" + Q + L + Q +
                " HEIGHT=24 WIDTH=55 CONTROLS=PlayButton>" + CRLF + "</OBJECT>";
  } else if (ext == "css") {
    auto content = source.fileText ? source.fileText() : std::nullopt;
    if (!content) return tag;
    tag.placement = TagPlacement::Head;
    tag.begin = std::string("<STYLE>") + CRLF + "<!--/* Begin StyleSheet */" + CRLF;
    // The sheet's content travels in `end`, whereas a script's content travels in `begin`.
    tag.end = *content + CRLF + "/* End StyleSheet */-->" + CRLF + "</STYLE>";
  }
  return tag;
}

// The link is not escaped here; it must come in the form FileLinkFor returns.
DragTag InsertLinkTag(const std::string& link) {
  return {TagPlacement::Wrap, "<A HREF=" + std::string(Q) + link + Q + ">", "</A>"};
}

DragTag StyleSheetLinkTag(const std::string& link) {
  // LINK has no closing tag, so `end` stays empty.
  return {TagPlacement::Head, "<LINK REL=STYLE TYPE=" + std::string(Q) + "text/css" + Q + " HREF=" + Q + link + Q + ">", ""};
}

SpecialEntry SpecialEntryFor(const std::string& ext) {
  if (IsImage(ext)) return {"&Insert Image", true, false};
  if (IsScript(ext)) return {"&Insert Script", false, false};
  if (IsSound(ext)) return {"&Insert Sound", false, false};
  if (IsRealAudio(ext)) return {"&Insert RealAudio", false, false};
  if (IsMovie(ext)) return {"&Insert Movie", false, false};
  if (ext == "css") return {"&Insert Style Sheet", false, true};
  // Pages ("htm", "html") land here as well, although DragTagFor has a tag for them.
  return {};
}
