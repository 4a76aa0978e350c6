// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/tag_help.h"

#include "shared/string_ops.h"

// Finds the syntax help for a tag being typed and works out where its tip window goes. TagHelpText
// cuts the typed text down to a tag name and hands it to FindHelp, which looks it up in the static
// table. PlaceTip is plain arithmetic that touches neither the table nor a window. An empty result
// means that there is no help for the text, so nothing needs to be placed.
const std::vector<TagHelpEntry>& TagHelpTable() {
  // Keys must be written in lower case with their "<", because the lookup lowers only the typed
  // text. The order of the entries does not matter, as whole keys are compared and each key occurs
  // once.
  static const std::vector<TagHelpEntry> table = {
      {"<a", "<A HREF=url|#anchor NAME=name TARGET=frame TITLE=title>"},
      {"<applet",
       "<APPLET ALIGN=LEFT|CENTER|RIGHT ALT=text CODE=applet CODEBASE=url HEIGHT=n HSPACE=n NAME=InstanceName "
       "[PARAM NAME=Attribute] VSPACE=n WIDTH=n>"},
      {"<area", "<AREA COORDS=\"x1,y1,x2,y2\" HREF=url or NOHREF SHAPE=shape TARGET=window>"},
      {"<base", "<BASE HREF=url TARGET=frame|window>"},
      {"<basefont", "<BASEFONT COLOR=#color FACE=font SIZE=n>"},
      {"<bgsound", "<BGSOUND SRC=url LOOP=n|INFINATE>"},
      {"<body",
       "<BODY BACKGROUND=url BGCOLOR=#color TEXT=#color LINK=#color VLINK=#color ALINK=#color TOPMARGIN=n "
       "LEFTMARGIN=n BGPROPERTIES=FIXED>"},
      {"<!doctype", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">"},
      {"<div", "<DIV ALIGN=LEFT|CENTER|RIGHT|JUSTIFY CLASS=css>"},
      {"<embed", "<EMBED NAME=name PARAM_NAME=optionalParams PALETTE=foreground|background SRC=url HEIGHT=n WIDTH=n>"},
      {"<font", "<FONT FACE=\"font1,font2\" SIZE=n COLOR=#color>"},
      {"<form", "<FORM ACTION=url METHOD=GET|POST TARGET=frame>"},
      {"<frame",
       "<FRAME ALIGN=LEFT|CENTER|RIGHT|TOP|BOTTOM FRAMEBORDER=1|0 MARGINHEIGHT=n MARGINWIDTH=n NAME=name "
       "SCROLLING=YES|NO SRC=url>"},
      {"<frameset",
       "<FRAMESET COLS=\"Col1Width,Col2Width,etc.\" FRAMEBORDER=1|0 FRAMESPACING=n ROWS=\"row1width,row2width,etc.\">"},
      {"<iframe",
       "<IFRAME ALIGN=LEFT|CENTER|RIGHT FRAMEBORDER=1|0 HEIGHT=n WIDTH=n MARGINHEIGHT=n MARGINWIDTH=n NAME=name "
       "SCROLLING=YES|NO SRC=url>"},
      {"<img",
       "<IMG SRC=imgURL DYNSRC=vidURL ALT=title ALIGN=LEFT|RIGHT|MIDDLE|BOTTOM|TOP BORDER=n HEIGHT=n WIDTH=n "
       "HSPACE=n VSPACE=n LOOP=n START=FILEOPEN|MOUSEOVER USEMAP=mapName ISMAP>"},
      {"<input", "<INPUT ALIGN=LEFT|CENTER|RIGHT MAXLENGTH=n NAME=name SIZE=n SRC=url TYPE=inputType VALUE=value>"},
      {"<isindex", "<ISINDEX ACTION=url PROMPT=prompt>"},
      {"<li", "<LI TYPE=A|a|I|i|1| VALUE=n>"},
      {"<link", "<LINK HREF=url REL=forwardType REV=reverseType TITLE=title TYPE=mimeType>"},
      {"<map", "<MAP NAME=name><AREA ...><AREA ...></MAP>"},
      {"<marquee",
       "<MARQUEE ALIGN=LEFT|CENTER|RIGHT BEHAVIOR=SCROLL|SLIDE|ALTERNATE DIRECTION=LEFT|RIGHT SCROLLAMOUNT=n "
       "SCROLLDELAY=n HEIGHT=n WIDTH=n HSPACE=n VSPACE=n LOOP=n>"},
      {"<meta", "<META HTTP-EQUIV=response CONTENT=description NAME=name URL=url>"},
      {"<object",
       "<OBJECT ALIGN=LEFT|CENTER|RIGHT BORDER=n CLASSID=ole-reference CODEBASE=url CODETYPE=codetype Data=rawData "
       "DECLARE Height=n HSPACE=n NAME=name SHAPES STANDBY=altText TYPE=type USEMAP=url VSPACE=n WIDTH=n>"},
      {"<ol", "<OL START=n TYPE=A|a|I|i|1>"},
      {"<option", "<OPTION VALUE=value SELECTED>Text"},
      {"<select", "<SELECT NAME=name SIZE=n MULTIPLE>"},
      {"<span", "<SPAN STYLE=css CLASS=class>"},
      {"<table",
       "<TABLE ALIGN=LEFT|CENTER|RIGHT  BORDER=n BACKGROUND=url BGCOLOR=#color BorderColor=#color "
       "BORDERCOLORDARK=#color BORDERCOLORLIGHT=#color CELLPADDING=n CELLSPACING=n COLS=n FRAME=type RULES=type "
       "WIDTH=n>"},
      {"<td",
       "<TD ALIGN=CENTER|LEFT|RIGHT BACKGROUND=url BGCOLOR=#color BORDERCOLOR=#color BORDERCOLORLIGHT=#color "
       "BORDERCOLORDARK=#color COLSPAN=n NOWRAP=NOWRAP ROWSPAN=n VALIGN=TOP|MIDDLE|BOTTOM|BASELINE>"},
      {"<textarea", "<TEXTAREA COLS=n ROWS=n NAME=name>"},
      {"<tr",
       "<TR ALIGN=CENTER|LEFT|RIGHT BACKGROUND=url BGCOLOR=#color BORDERCCOLOR=#color BORDERCOLORLIGHT=#color "
       "BORDERCOLORDARK=#color VALIGN=alignType>"},
  };
  return table;
}

namespace {

// Compares the whole text, not a beginning of it: "<TABLE" finds its entry, while "<tab" and
// "<table>" find none. The help is copied into the result, so the caller does not depend on the
// table.
std::optional<std::string> FindHelp(const std::string& text) {
  std::string lower = LowerCase(text);
  for (const TagHelpEntry& entry : TagHelpTable())
    if (lower == entry.key) return std::string(entry.help);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TagHelpText(std::string text) {
  // A blank inside the text ends the tag name; one that ends the text is tried away.
  size_t space = text.find(' ');
  // "<img src" has its blank at 4 of 8 characters and is cut to "<img". In "<img " the blank is
  // the last character, so the text stays whole for the second try below. A blank at the very
  // start cuts nothing either, since no name stands before it.
  if (space != std::string::npos && space > 0 && space + 1 < text.size()) text = Trim(text.substr(0, space + 1));
  // The text as it stands goes first; "<img" is found here, "<img " is not.
  if (auto help = FindHelp(text)) return help;
  // Reached with a final blank only when nothing was cut above, as a cut text is already trimmed.
  // The test for empty text must come first, because back() needs a character.
  if (!text.empty() && text.back() == ' ') return FindHelp(Trim(text));
  return std::nullopt;
}

// The vertical place depends only on the font: an anchor at y 100 with a 10 point font gives y
// 120. Only the right edge is checked, neither the left one nor the bottom.
TipPlace PlaceTip(int anchorX, int anchorY, int fontPoints, int tipWidth, int ownerRight) {
  TipPlace place{anchorX, anchorY + 2 * fontPoints};
  // With the anchor at x 700, a tip 300 wide and the owner's right edge at 900, the tip moves to x
  // 600. A tip that just touches the edge stays where it is.
  if (place.x + tipWidth > ownerRight) place.x = ownerRight - tipWidth;
  return place;
}
