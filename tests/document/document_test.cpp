// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/document.h"


#include "shared/atomic_write.h"
#include "tests/document/generated_files.h"
#include "tests/support/temp_home.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>


namespace {

// The file read and shown, as the editor opens it.
void Open(Document& doc, const std::string& path) {
  std::string text;
  EXPECT_EQ(doc.Open(path, text), Document::OpenResult::Opened) << path;
  doc.SetText(text, {}, Document::Ends::Own);
  doc.SetDirty(false);
}

}  // namespace

TEST(DocumentModel, LinesBreakAsTheEditorBreaksThem) {
  struct Case {
    std::string text;
    std::vector<std::pair<std::string, std::string>> lines;
    LineEnds style;
  } cases[] = {
      {"", {{"", ""}}, LineEnds::CrLf},
      {"a", {{"a", ""}}, LineEnds::CrLf},
      {"a\nb\n", {{"a", "\n"}, {"b", "\n"}, {"", ""}}, LineEnds::Lf},
      {"a\r\nb", {{"a", "\r\n"}, {"b", ""}}, LineEnds::CrLf},
      {"a\rb\n", {{"a", "\r"}, {"b", "\n"}, {"", ""}}, LineEnds::CrLf},
      {"\n\r\n\r\r", {{"", "\n"}, {"", "\r\n"}, {"", "\r"}, {"", "\r"}, {"", ""}}, LineEnds::CrLf},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const TextLine& line : SplitTextLines(c.text)) lines.emplace_back(line.text, line.end);
    EXPECT_EQ(lines, c.lines) << c.text;
    EXPECT_EQ(LineEndsOf(c.text), c.style) << c.text;
  }
}

// What a save of the document would write.
std::string Saved(const Document& doc, LineEnds forNew = LineEnds::Lf) {
  std::string bytes;
  EXPECT_TRUE(doc.WriteTo(forNew, [&](std::string_view piece) {
    bytes.append(piece);
    return true;
  }));
  return bytes;
}

// The edit as the editor makes it: at its place in the editor's counting.
void Apply(Document& doc, const Sample& sample, const Edit& edit) {
  int64_t at = sample.EditorOffset(edit.line, edit.at);
  int64_t removed = edit.kind == EditKind::Join ? 2 : static_cast<int64_t>(edit.removed.size());
  std::string inserted = edit.kind == EditKind::Split ? "\n" : edit.kind == EditKind::Insert ? edit.typed : "";
  doc.Replace(doc.StoreOf(at), doc.StoreOf(at + removed), inserted, UndoStep::Kind::Other, {});
}

// Every generated file: opened and saved untouched gives the same bytes; with one edit
// (characters typed or deleted, a line split or two joined) it is the file with exactly that
// edit, whatever mix of line ends it has: each line keeps its own, a new line takes the
// file's style; undone, it is the file again.
TEST(DocumentModel, SavesGiveTheFileBackAndDifferOnlyByTheEdit) {
  TempHome home(false);
  Generator gen(20240611);
  for (int round = 0; round < 10000; ++round) {
    Sample sample = gen.File();
    std::string bytes = sample.Bytes();
    // A new name each round: rewriting one file makes the file system flush it each time.
    std::string path = home.Write("page" + std::to_string(round) + ".htm", bytes);
    Document doc;
    Open(doc, path);
    SCOPED_TRACE("round " + std::to_string(round) + ": " + ::testing::PrintToString(bytes));
    ASSERT_EQ(doc.Text(), sample.EditorText());
    ASSERT_EQ(Saved(doc), bytes);

    const std::string style(LineEndText(doc.SaveLineEnds(LineEnds::Lf)));
    Edit edit = gen.RandomEdit(sample, doc.Encoding(), style);
    if (edit.kind == EditKind::None) continue;
    Apply(doc, sample, edit);
    ASSERT_EQ(doc.Text(), edit.editorText);
    ASSERT_EQ(Saved(doc), edit.expected.Bytes());
    doc.Undo();
    ASSERT_EQ(Saved(doc), bytes) << "undone";
    std::filesystem::remove(path);
  }
}

// A new document, from the template or typed, writes every line end in the style the option
// gives new files; the file it is saved as keeps that style for lines added later.
TEST(DocumentModel, NewDocumentsTakeTheStyleForNewFiles) {
  TempHome home(false);
  std::string templatePath = home.Write("autotag.dat", "<html>\r\n<body>\n</body>\r</html>\r\n");
  Document doc;
  std::string text;
  ASSERT_EQ(doc.Open(templatePath, text, true), Document::OpenResult::Opened);
  EXPECT_TRUE(doc.Untitled());
  doc.SetText(text);
  EXPECT_EQ(Saved(doc, LineEnds::Lf), "<html>\n<body>\n</body>\n</html>\n");
  EXPECT_EQ(Saved(doc, LineEnds::CrLf), "<html>\r\n<body>\r\n</body>\r\n</html>\r\n");
  ASSERT_TRUE(doc.Save(LineEnds::Lf, home.File("page.htm")));
  EXPECT_EQ(ReadBytes(home.File("page.htm")), "<html>\n<body>\n</body>\n</html>\n");
  doc.Replace(0, 0, "<!-- a -->\n", UndoStep::Kind::Other, {});
  EXPECT_EQ(Saved(doc, LineEnds::CrLf), "<!-- a -->\n<html>\n<body>\n</body>\n</html>\n");
}

// A save hands the file its bytes a piece at a time from the text as it lies: no piece is
// near the size of a large page.
TEST(DocumentModel, ASaveWritesThePageInPiecesFromWhereItLies) {
  TempHome home(false);
  std::string bytes;
  while (bytes.size() < 9'000'000) bytes += "<tr><td>caf\xE9</td></tr>\r\n";  // Windows-1252
  std::string path = home.Write("large.htm", bytes);
  Document doc;
  Open(doc, path);
  size_t largest = 0, total = 0;
  std::string written;
  ASSERT_TRUE(doc.WriteTo(LineEnds::Lf, [&](std::string_view piece) {
    largest = std::max(largest, piece.size());
    total += piece.size();
    written.append(piece);
    return true;
  }));
  EXPECT_TRUE(written == bytes);
  EXPECT_LE(largest, size_t{2} << 20);
  EXPECT_FALSE(doc.WriteTo(LineEnds::Lf, [](std::string_view) { return false; })) << "a piece refused stops the rest";
  doc.ReplaceWholeText("x" + doc.Text());
  ASSERT_TRUE(doc.Save(LineEnds::Lf));
  EXPECT_TRUE(ReadBytes(path) == "x" + bytes);
}

// A page holding just the text the plain reader gives for a failure opens like any other.
TEST(DocumentModel, APageHoldingTheReadersErrorTextOpens) {
  TempHome home(false);
  std::string path = home.Write("error.htm", kReadError);
  Document doc;
  std::string text;
  ASSERT_EQ(doc.Open(path, text), Document::OpenResult::Opened);
  EXPECT_EQ(text, kReadError);
  doc.SetText(text, {}, Document::Ends::Own);
  EXPECT_EQ(Saved(doc), kReadError);
  EXPECT_EQ(doc.Open(home.File("missing.htm"), text), Document::OpenResult::Missing);
}

// A new line takes the file's style; a file saved for the first time has that style from then on.
TEST(DocumentModel, ASaveFixesTheStyleOfLinesAddedLater) {
  TempHome home(false);
  std::string path = home.Write("page.htm", "a\nb\n");
  Document doc;
  Open(doc, path);
  doc.ReplaceWholeText("a\r\nx\r\nb\r\n");
  EXPECT_TRUE(doc.Dirty());
  ASSERT_TRUE(doc.Save(LineEnds::CrLf));
  EXPECT_EQ(ReadBytes(path), "a\nx\nb\n");
  EXPECT_FALSE(doc.Dirty());
  ASSERT_TRUE(doc.Save(LineEnds::CrLf));
  EXPECT_EQ(ReadBytes(path), "a\nx\nb\n");

  Document fresh;
  fresh.SetText("one\r\ntwo");
  ASSERT_TRUE(fresh.Save(LineEnds::Lf, home.File("new.htm")));
  EXPECT_EQ(fresh.Path(), home.File("new.htm"));
  EXPECT_EQ(ReadBytes(home.File("new.htm")), "one\ntwo\n");
  fresh.ReplaceWholeText("one\r\ntwo\r\nthree");
  EXPECT_TRUE(fresh.Save(LineEnds::CrLf)) << "once saved, the file's own style holds";
  EXPECT_EQ(ReadBytes(home.File("new.htm")), "one\ntwo\nthree\n");
  Document untitled;
  untitled.SetText("x");
  EXPECT_FALSE(untitled.Save(LineEnds::Lf)) << "an untitled document needs a name";
}

TEST(DocumentModel, WhatOtherProgramsDidToTheFileIsNoticed) {
  TempHome home(false);
  std::string path = home.Write("page.htm", "mine");
  Document doc;
  Open(doc, path);
  EXPECT_EQ(doc.CheckDisk(), DiskChange::None);
  EXPECT_EQ(doc.TakeDiskNews(), DiskChange::None);

  home.Write("page.htm", "theirs, longer");
  EXPECT_EQ(doc.CheckDisk(), DiskChange::Changed);
  EXPECT_EQ(doc.TakeDiskNews(), DiskChange::Changed);
  EXPECT_EQ(doc.TakeDiskNews(), DiskChange::None) << "told once";
  EXPECT_EQ(doc.CheckDisk(), DiskChange::Changed) << "a save still asks";

  std::filesystem::rename(path, home.File("elsewhere.htm"));
  EXPECT_EQ(doc.CheckDisk(), DiskChange::Gone);
  EXPECT_EQ(doc.TakeDiskNews(), DiskChange::Gone);
  EXPECT_EQ(doc.TakeDiskNews(), DiskChange::None);

  doc.ReplaceWholeText("mine again");
  ASSERT_TRUE(doc.Save(LineEnds::CrLf));
  EXPECT_EQ(doc.CheckDisk(), DiskChange::None) << "its own save is no news";

  // Replaced by another file of the same size and time: a new file all the same.
  std::string other = home.Write("other.htm", "mine again");
  struct stat st {};
  ::stat(path.c_str(), &st);
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::utimensat(AT_FDCWD, other.c_str(), times, 0);
  std::filesystem::rename(other, path);
  EXPECT_EQ(doc.CheckDisk(), DiskChange::Changed);
}

TEST(DocumentModel, FollowsMovesOfItsFileAndFolders) {
  TempHome home(false);
  std::string path = home.Write("site/sub/page.htm", "x");
  struct Case {
    std::string from, to, path;
    bool follows;
  } cases[] = {
      {home.File("site/sub/page.htm"), home.File("site/sub/home.htm"), home.File("site/sub/home.htm"), true},
      {home.File("site/sub"), home.File("site/pages"), home.File("site/pages/home.htm"), true},
      {home.File("site/"), home.File("web"), home.File("web/pages/home.htm"), true},
      {home.File("we"), home.File("other"), home.File("web/pages/home.htm"), false},  // only whole names
      {home.File("web/pages/index.htm"), home.File("x.htm"), home.File("web/pages/home.htm"), false},
  };
  Document doc;
  Open(doc, path);
  for (const auto& c : cases) {
    std::error_code ec;
    std::string from = c.from.back() == '/' ? c.from.substr(0, c.from.size() - 1) : c.from;
    std::filesystem::rename(from, c.to, ec);
    EXPECT_EQ(doc.FollowMove(c.from, c.to), c.follows) << c.from;
    EXPECT_EQ(doc.Path(), c.path);
    EXPECT_EQ(doc.CheckDisk(), DiskChange::None) << "a rename by the program itself is no change";
  }
}

// A large file is read in parts with a step between them (where the editor's window
// paints); the document is the old one until the last step and the new one, whole, after.
TEST(DocumentModel, ALargeFileIsReadInStepsAndTakenOverAfterTheLast) {
  TempHome home(false);
  std::string row = "<tr><td>\xC3\xA9l\xC3\xA9ment</td></tr>\n";
  std::string bytes;
  while (bytes.size() < 9'000'000) bytes += row;
  std::string small = home.Write("small.htm", "<p>small</p>\r\n");
  std::string large = home.Write("large.htm", bytes);
  Document doc;
  Open(doc, small);
  std::string text;
  int steps = 0;
  ASSERT_EQ(doc.Open(large, text, false, [&] {
    ++steps;
    ASSERT_EQ(doc.Path(), small);
  }), Document::OpenResult::Opened);
  EXPECT_GT(steps, 100);
  EXPECT_EQ(doc.Path(), large);
  EXPECT_TRUE(text == bytes);
  EXPECT_EQ(doc.SaveLineEnds(LineEnds::CrLf), LineEnds::Lf);
  doc.SetText(text, {}, Document::Ends::Own);
  EXPECT_TRUE(Saved(doc, LineEnds::CrLf) == bytes) << "what it holds saves whole";
}
