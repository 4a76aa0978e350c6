// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/page_skeleton.h"

#include "editor/colour/color_scheme.h"
#include "editor/site/link_path.h"
#include "shared/file_system.h"
#include "shared/paths.h"
#include "shared/string_ops.h"

#include <cstring>

namespace {

// Builds the text of a new HTML page from the wizard's choices and settles the name of the file it
// goes to. The BODY tag is put together first, since its attributes depend on which options are
// on, and the page is then written line by line from the top with that tag set in its place. Typed
// text passes through an escaping step suited to where it lands, while picture and sound paths
// become links relative to the target file. Nothing here touches the disk.
constexpr const char* kQ = "\"";
constexpr const char* kGenerator = "Tamberly";
constexpr const char* kVersion = "1.45";

// The trailing space lets attributes be chained without separators. The value goes in as given, so
// callers must pass text that holds no double quote.
std::string Attribute(const char* name, const std::string& value) { return std::string(name) + "=" + kQ + value + kQ + " "; }

// What the user typed, made safe where it lands: a double quote would end an attribute value
// early and an angle bracket in the title would open a tag. "&" stays as typed, since users
// type entities ("&amp;", "&eacute;") and mean them.
std::string Escaped(const std::string& typed, const char* special) {
  std::string text;
  for (char c : typed) {
    // strchr also finds the terminating zero of `special`, so without the test for 0 a zero byte
    // in the text would come out as "&gt;".
    if (!std::strchr(special, c) || c == 0) text += c;
    else text += c == '"' ? "&quot;" : c == '<' ? "&lt;" : "&gt;";
  }
  return text;
}
std::string AttributeText(const std::string& typed) { return Escaped(typed, "\""); }
// Quotes may stay in a title, as it is element text: A <b> "c" becomes A &lt;b&gt; "c".
std::string TitleText(const std::string& typed) { return Escaped(typed, "<>"); }

}  // namespace

std::string PageSkeletonText(const PageSkeleton& page, const std::string& target) {
  std::string body = "<BODY ";
  if (page.backColorOn) body += Attribute("BGCOLOR", HexColor(page.backColor));
  if (page.textColorOn) body += Attribute("TEXT", HexColor(page.textColor));
  if (page.imageOn) body += Attribute("BACKGROUND", EscapeLinkPath(RelativeLink(page.image, target)));
  if (page.linkColorOn) body += Attribute("LINK", HexColor(page.linkColor));
  if (page.vlinkColorOn) body += Attribute("VLINK", HexColor(page.vlinkColor));
  // Trim drops the space left by the last attribute, or the one after "<BODY" when no option is
  // on, which gives a plain "<BODY>".
  body = Trim(body) + ">";

  std::string text;
  auto line = [&text](const std::string& s) { text += s + "\r\n"; };
  line(std::string("<!DOCTYPE HTML PUBLIC ") + kQ + "-//W3C//DTD HTML 3.2//EN" + kQ + ">");
  line("<HTML>");
  line("<HEAD>");
  line("");
  line(std::string("<META NAME=") + kQ + "GENERATOR" + kQ + " CONTENT=" + kQ + kGenerator + "(v" + kVersion + ")" + kQ + ">");
  if (!page.description.empty())
    line(std::string("<META HTTP-EQUIV=") + kQ + "DESCRIPTION" + kQ + " CONTENT=" + kQ + AttributeText(page.description) + kQ + ">");
  if (!page.keywords.empty())
    line(std::string("<META HTTP-EQUIV=") + kQ + "KEYWORDS" + kQ + " CONTENT=" + kQ + AttributeText(page.keywords) + kQ + ">");
  line("<TITLE>" + TitleText(page.title) + "</TITLE>");
  line("");
  line("</HEAD>");
  line(body);
  if (page.fontOn) {
    std::string font = std::string("<BASEFONT FACE=") + kQ + AttributeText(page.fontFace) + kQ;
    // The size is compared as text, so only exactly "0" leaves SIZE out.
    if (page.fontSize != "0") font += " SIZE=" + page.fontSize;
    line(font + ">");
  }
  if (page.soundOn) {
    std::string sound = std::string("<BGSOUND SRC=") + kQ + EscapeLinkPath(RelativeLink(page.sound, target)) + kQ;
    if (page.soundLoop) sound += std::string(" LOOP=") + kQ + "INFINITE" + kQ;
    line(sound + ">");
  }
  line("");
  line("");
  line("");
  line("</BODY>");
  text += "</HTML>";
  return text;
}

std::string WithHtmExtension(const std::string& path) {
  return ExtensionOfPath(path).empty() ? path + ".htm" : path;
}

// The extension is looked for after joining, on the full path.
std::string PageBuilderHereTarget(const std::string& folder, const std::string& name) {
  return WithHtmExtension(JoinPath(folder, name));
}
