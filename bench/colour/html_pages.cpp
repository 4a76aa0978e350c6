// SPDX-License-Identifier: GPL-3.0-or-later
#include "html_pages.h"

#include <iterator>
#include <string_view>

namespace {

// splitmix64: small, fast and defined bit for bit.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // The state moves on by a fixed step and the result is a mix of it. Unsigned arithmetic wraps by
  // definition, so the sequence depends on the seed alone.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1 from one draw; n must not be 0, as it is the divisor.
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
  // Chance(25) holds for the draws 0 to 24 of 100. It uses up a draw whatever the answer, so
  // adding or removing a call changes all the text drawn after it.
  bool Chance(int percent) { return Below(100) < static_cast<size_t>(percent); }
  // The array's length is deduced, so a table can grow without a count to update. Its new length
  // does change which entry a given draw picks, and with it the pages a seed gives.
  template <typename T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }

 private:
  uint64_t state_;
};

// Non-ASCII words are spelled as UTF-8 bytes. One literal is split before its final "e", because
// "e" is a hex digit and would otherwise be read as part of the escape in front of it.
const char* const kWords[] = {
    "the", "site", "page", "of", "and", "to", "a", "in", "for", "is", "on", "that", "by", "this", "with", "you",
    "it", "not", "or", "be", "are", "from", "at", "as", "your", "all", "have", "new", "more", "an", "was", "we",
    "will", "home", "can", "us", "about", "if", "my", "has", "search", "free", "but", "our", "one", "other", "do",
    "information", "time", "they", "news", "out", "use", "any", "there", "see", "only", "so", "his", "when",
    "contact", "here", "business", "who", "web", "also", "now", "help", "get", "view", "online", "first", "been",
    "would", "how", "were", "me", "services", "some", "these", "click", "its", "like", "service", "than", "find",
    "price", "date", "back", "top", "people", "had", "list", "name", "just", "over", "state", "year", "day", "into",
    "email", "two", "health", "world", "next", "used", "go", "work", "last", "most", "products", "music", "buy",
    "data", "make", "them", "should", "product", "system", "post", "her", "city", "add", "policy", "number",
    "such", "please", "available", "copyright", "support", "message", "after", "best", "software", "then",
    "caf\xC3\xA9", "na\xC3\xAFve", "r\xC3\xA9sum\xC3\xA9", "Stra\xC3\x9F" "e", "\xE2\x80\x94", "10\xE2\x82\xAC",
};
const char* const kEntities[] = {"&amp;", "&nbsp;", "&lt;", "&gt;", "&copy;", "&eacute;", "&#8212;", "&quot;"};
const char* const kInline[] = {"b", "i", "em", "strong", "code", "span", "abbr", "small"};
const char* const kClasses[] = {"nav", "main", "content", "footer", "header", "col-md-4", "row", "btn btn-primary",
                                "card", "sidebar", "item active", "container", "lead", "text-muted"};
// Each entry may span several lines. They are written through Text, which turns every "\n" into
// the page's own line end.
const char* const kCss[] = {
    "body {\n  margin: 0;\n  font-family: \"Helvetica Neue\", Arial, sans-serif;\n  color: #333;\n}\n",
    ".nav > li > a:hover { background: #eee; text-decoration: none; }\n",
    "@media (max-width: 768px) {\n  .sidebar { display: none; }\n  .col-md-4 { width: 100%; }\n}\n",
    "/* layout */\n.container { max-width: 960px; margin: 0 auto; padding: 0 15px; }\n",
    "a[href^=\"http\"]::after { content: \" \\2197\"; }\n",
    "table td, table th { border: 1px solid #ccc; padding: 4px 8px; }\n",
};
const char* const kScript[] = {
    "  var items = document.querySelectorAll('.item');\n",
    "  for (var i = 0; i < items.length; i++) {\n    items[i].addEventListener('click', toggle);\n  }\n",
    "  function toggle(e) { if (e.target.className.indexOf(\"active\") < 0) { e.target.className += \" active\"; } }\n",
    "  if (window.innerWidth > 768 && count <= 10) { load({ page: 2, size: 20 }); }\n",
    "  // fill the menu\n  menu.innerHTML = '<li><a href=\"#top\">Top</a></li>';\n",
    "  var data = { \"name\": \"site\", \"tags\": [\"a\", \"b\"], \"n\": 3 };\n",
};
// Prose puts these in as they stand and closes nothing afterwards, so an open tag, quote or
// comment runs on into the markup that follows.
const char* const kMalformed[] = {
    "<p class=\"note\"", "if a < b then", "<br/>", "<img src=x.png alt=\"", "</ div>", "<<b>", "x <y",
    "<a href=\"#\" title=\"a > b\">", "<p align=center>", "<td nowrap>", "<!-- unclosed",
};

// Appends one page to the caller's string, drawing every choice from the caller's generator. It
// holds references to both, so they must outlive it. The methods write straight to the output
// through Line and Text, while Words and Prose return strings for the caller to place in a line.
class PageWriter {
 public:
  // The line end is drawn once, so a page never mixes the two kinds by choice. The draw goes
  // through r_, which is set first because it is declared before eol_.
  PageWriter(std::string& out, Random& random) : out_(out), r_(random), eol_(r_.Chance(25) ? "\r\n" : "\n") {}

  void Page(int number) {
    Line("<!DOCTYPE html>");
    Line("<html lang=\"en\">");
    Line("<head>");
    Line("  <meta charset=\"utf-8\">");
    Line("  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    Line("  <title>" + Words(3 + r_.Below(5)) + " &mdash; page " + std::to_string(number) + "</title>");
    Line("  <link rel=\"stylesheet\" href=\"/css/site.css?v=" + std::to_string(r_.Below(100)) + "\">");
    Line("  <style type=\"text/css\">");
    // The count is drawn once, in the loop's initialiser: 2 to 5 pieces, and the same piece may
    // come up twice.
    for (size_t k = 2 + r_.Below(4); k > 0; --k) Text(r_.Pick(kCss));
    Line("  </style>");
    Line("  <script>");
    for (size_t k = 2 + r_.Below(4); k > 0; --k) Text(r_.Pick(kScript));
    Line("  </script>");
    Line("</head>");
    Line("<body class=\"" + std::string(r_.Pick(kClasses)) + "\">");
    Line("<!-- header -->");
    Navigation();
    for (size_t k = 3 + r_.Below(6); k > 0; --k) Section(1);
    Line("<div id=\"footer\" class='footer'><p>&copy; 2024 " + Words(2) + " | <a href=\"/privacy.html\">" + Words(1) +
         "</a></p></div>");
    Line("</body>");
    Line("</html>");
  }

 private:
  void Text(std::string_view text) {
    for (char c : text) {
      if (c == '\n') out_ += eol_;
      else out_ += c;
    }
  }
  // Unlike Text, this converts nothing: a "\n" inside the argument would go out as it is, even on
  // a CR LF page.
  void Line(const std::string& text) {
    out_ += text;
    out_ += eol_;
  }
  std::string Indent(int depth) const { return std::string(static_cast<size_t>(depth) * 2, ' '); }

  // Words are joined by single spaces with none at the end; a count of 0 gives an empty string.
  std::string Words(size_t count) {
    std::string text;
    for (size_t k = 0; k < count; ++k) {
      if (k) text += ' ';
      text += r_.Pick(kWords);
    }
    return text;
  }

  // A paragraph's running text: words, inline tags, links, entities, now and then
  // something malformed.
  std::string Prose(size_t words) {
    std::string text;
    for (size_t k = 0; k < words; ++k) {
      if (k) text += ' ';
      // One draw is compared with rising limits: 0 to 5 gives an inline tag, 6 to 8 a link, 9 and
      // 10 an entity. An 11 gives a malformed piece only if a further 30 in 100 draw succeeds,
      // about 0.3% of the steps, and otherwise falls through to a plain word like the rest.
      int pick = static_cast<int>(r_.Below(100));
      if (pick < 6) {
        // Kept in a variable so that the closing tag names the same element as the opening one.
        const char* tag = r_.Pick(kInline);
        text += std::string("<") + tag + ">" + Words(1 + r_.Below(3)) + "</" + tag + ">";
      } else if (pick < 9) {
        text += "<a href=\"/" + std::string(r_.Pick(kWords)) + "/" + std::to_string(r_.Below(1000)) + ".html\"" +
                (r_.Chance(40) ? " title=\"" + Words(2) + "\"" : std::string()) + ">" + Words(1 + r_.Below(3)) + "</a>";
      } else if (pick < 11) {
        text += r_.Pick(kEntities);
      } else if (pick < 12 && r_.Chance(30)) {
        text += r_.Pick(kMalformed);
      } else {
        text += r_.Pick(kWords);
        if (r_.Chance(8)) text += r_.Chance(50) ? "," : ".";
      }
      // No break after the last word, so the closing tag stays on its line. The next step still
      // adds its space, so a wrapped line begins with one.
      if (r_.Chance(4) && k + 1 < words) text += eol_;  // long paragraphs wrap now and then
    }
    return text;
  }

  void Navigation() {
    Line("<div class=\"nav\" id=\"menu\">");
    Line("  <ul>");
    for (size_t k = 4 + r_.Below(6); k > 0; --k)
      Line("    <li class=\"item\"><a href=\"/" + std::string(r_.Pick(kWords)) + ".html\">" + Words(1 + r_.Below(2)) +
           "</a></li>");
    Line("  </ul>");
    Line("</div>");
  }

  // Writes a block and, between its opening and closing div, 1 to 4 pieces of content, which may
  // be further sections. Page starts at depth 1, and the depth sets the indentation as well as the
  // limit on nesting.
  void Section(int depth) {
    std::string in = Indent(depth);
    Line(in + "<div class=\"" + r_.Pick(kClasses) + "\" id=\"s" + std::to_string(r_.Below(10000)) + "\">");
    // Drawn once, h2 to h4, and used for both tags so that they match.
    std::string level = std::to_string(2 + r_.Below(3));
    Line(in + "  <h" + level + ">" + Words(2 + r_.Below(5)) + "</h" + level + ">");
    if (r_.Chance(40)) Line(in + "  <!-- " + Words(3 + r_.Below(6)) + " -->");
    for (size_t k = 1 + r_.Below(4); k > 0; --k) {
      // Of 100 draws, 55 give a paragraph, 12 an image, 12 a table and 8 a form. The remaining 13
      // nest a section, or write a code block once the depth is 4.
      int pick = static_cast<int>(r_.Below(100));
      if (pick < 55) {
        Line(in + "  <p" + (r_.Chance(30) ? " class=\"lead\"" : "") + ">" + Prose(40 + r_.Below(160)) + "</p>");
      } else if (pick < 67) {
        Line(in + "  <img src=\"/images/" + r_.Pick(kWords) + std::to_string(r_.Below(99)) + ".jpg\" width=" +
             std::to_string(100 + r_.Below(500)) + " height=" + std::to_string(80 + r_.Below(400)) + " alt=\"" +
             Words(2) + "\">");
      } else if (pick < 79) {
        Table(in + "  ");
      } else if (pick < 87) {
        Form(in + "  ");
      } else if (depth < 4) {
        // The recursion ends because this is reached only below depth 4, so blocks nest at most
        // four deep.
        Section(depth + 1);
      } else {
        Line(in + "  <pre><code>" + Words(8) + " &lt;tag&gt; {x}</code></pre>");
      }
    }
    Line(in + "</div>");
  }

  void Table(const std::string& in) {
    Line(in + "<table class=\"data\" cellpadding=2 border=\"0\">");
    for (size_t row = 2 + r_.Below(8); row > 0; --row) {
      std::string line = in + "  <tr>";
      // The number of cells, 2 to 5, is drawn anew for each row, so the rows of one table may
      // differ in length.
      for (size_t col = 2 + r_.Below(4); col > 0; --col)
        line += "<td" + std::string(r_.Chance(20) ? " align=right" : "") + ">" + Words(1 + r_.Below(3)) + "</td>";
      Line(line + "</tr>");
    }
    Line(in + "</table>");
  }

  void Form(const std::string& in) {
    Line(in + "<form action=\"/search\" method='get'>");
    Line(in + "  <label for='q'>" + Words(1) + "</label> <input type='text' name='q' id='q' value=\"\" size=30>");
    Line(in + "  <select name=\"sort\"><option value=\"1\" selected>" + Words(1) + "</option><option value=\"2\">" +
         Words(1) + "</option></select>");
    Line(in + "  <input type=\"submit\" value=\"" + Words(1) + "\" disabled>");
    Line(in + "</form>");
  }

  std::string& out_;
  Random& r_;
  // Must stay declared after r_: members are initialised in this order, and the constructor draws
  // from r_ to choose this one.
  const char* eol_;
};

}  // namespace

// The size is a lower bound. Whole pages are added until it is reached, so the text always ends
// with a finished page and may run past the size by part of one; a size of 0 gives an empty
// string.
std::string GeneratedPages(size_t size, uint64_t seed) {
  Random random(seed);
  std::string out;
  // The extra 64 KiB is room for the last page's overshoot; if that is larger, the string simply
  // grows.
  out.reserve(size + (64u << 10));
  // A new writer for each page draws a new line end, while the one generator runs on, so later
  // pages continue the sequence instead of repeating the first.
  for (int page = 0; out.size() < size; ++page) PageWriter(out, random).Page(page);
  return out;
}
