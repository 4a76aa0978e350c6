// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on the editor from another program: the first one is opened (after the
// save question); other drags keep what the editor did with them before.
#include "tests/app/window_fixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <sys/stat.h>

#include <filesystem>

namespace {

// Plays a drag from another program with hand-made Qt events. Files turns paths or addresses into
// the dragged data, DropOn sends enter, move and drop to the editor's viewport, and this result
// tells whether the drag was accepted and which action its source would be told. The tests then
// compare the current file, the text and the status message. The data has to outlive the events,
// which only point to it, so the tests keep it until DropOn returns.
struct DropResult {
  bool accepted;
  Qt::DropAction action;
};

// A drag from outside the program entering the editor, moving and dropping there.
DropResult DropOn(QWidget* target, const QMimeData* data, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
  QPoint at(10, 10);
  QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(at, actions, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  // Lets work that the drop put off until later run before the caller looks at the document.
  QApplication::processEvents();
  // Both the move and the drop must be accepted: a drag refused on the way would never reach its
  // drop in a real program.
  return {drop.isAccepted() && move.isAccepted(), drop.dropAction()};
}

// Anything with "://" is taken as an address as it stands; the rest becomes a file URL, which also
// encodes the space in "b b.htm". The caller owns the returned object.
QMimeData* Files(const std::vector<std::string>& paths) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const std::string& path : paths)
    urls << (path.find("://") != std::string::npos ? QUrl(QString::fromStdString(path))
                                                   : QUrl::fromLocalFile(QString::fromStdString(path)));
  data->setUrls(urls);
  return data;
}

}  // namespace

using FileDropsTest = WindowTest;

TEST_F(FileDropsTest, WhatADragBrings) {
  std::string a = home->Write("a.htm", "<p>a</p>");
  std::string b = home->Write("b b.htm", "<p>b</p>");
  std::string c = home->Write("c.htm", "<p>c</p>");
  std::string folder = home->File("folder");
  std::filesystem::create_directory(folder);
  std::string pipe = home->File("pipe");
  // Opening a pipe for reading normally blocks until something writes to it, so a drop that tried
  // to read this one could hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The first regular file is the one opened, so a folder in front of it is passed over. With
  // three files the first opens and the message counts the other two. A drag that allows only a
  // move is refused even for a good file.
  struct Case {
    const char* what;
    std::vector<std::string> paths;
    Qt::DropActions actions;
    bool accepted;
    std::string opened;  // empty: the document stays
    const char* status;  // "" for any
  } cases[] = {
      {"one file", {a}, Qt::CopyAction | Qt::MoveAction, true, a, ""},
      {"several files", {b, a, c}, Qt::CopyAction, true, b, "Only one document is open at a time: 2 more file(s) not opened."},
      {"a folder first", {folder, c}, Qt::CopyAction, true, c, ""},
      {"a folder alone", {folder}, Qt::CopyAction, false, "", ""},
      {"a named pipe", {pipe}, Qt::CopyAction, false, "", ""},
      {"offered only as a move", {a}, Qt::MoveAction, false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    window.reset();
    Start();
    window->rich()->document().SetText("<p>kept</p>");
    // SetText marks the document as changed, and the drop would then ask about saving. That
    // question has its own test below.
    window->Documents().SetDocumentDirty(false);
    std::unique_ptr<QMimeData> data(Files(c.paths));
    DropResult result = DropOn(window->rich()->viewport(), data.get(), c.actions);
    EXPECT_EQ(result.accepted, c.accepted);
    if (result.accepted) {
      EXPECT_EQ(result.action, Qt::CopyAction) << "never a move: the source would delete its file";
    }
    EXPECT_EQ(window->Documents().CurrentFile(), c.opened);
    // The pages have no line ends, so the editor's text and the bytes on disk can be compared
    // directly.
    if (c.opened.empty()) EXPECT_EQ(Text(), "<p>kept</p>") << "nothing inserted either";
    else EXPECT_EQ(Text(), ReadBytes(c.opened));
    if (*c.status) {
      EXPECT_EQ(window->Frame().StatusText(1).toStdString(), c.status);
    }
  }
}

TEST_F(FileDropsTest, TheSaveQuestionComesFirst) {
  std::string page = home->Write("page.htm", "<p>page</p>");
  std::string other = home->Write("other.htm", "<p>other</p>");
  Start(page);
  window->rich()->document().SetText("<p>edited</p>");
  ASSERT_TRUE(window->Documents().DocumentDirty());
  std::unique_ptr<QMimeData> data(Files({other}));
  prompter.Then(Answer::Cancel);
  // Accepting only tells the source that the drop was taken. Cancelling the question keeps the old
  // document but does not turn the drop into a refusal.
  EXPECT_TRUE(DropOn(window->rich()->viewport(), data.get()).accepted);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Save Changes to page.htm?"});
  EXPECT_EQ(window->Documents().CurrentFile(), page) << "cancelled: the edited document stays";
  EXPECT_EQ(Text(), "<p>edited</p>");
  // The same data is dropped again. Yes must write the edited text to the old page before the
  // other file replaces it in the editor.
  prompter.Then(Answer::Yes);
  DropOn(window->rich()->viewport(), data.get());
  EXPECT_EQ(ReadBytes(page), "<p>edited</p>") << "saved as the file was: without a last line end";
  EXPECT_EQ(window->Documents().CurrentFile(), other);
}

TEST_F(FileDropsTest, TextAndAddressesAreInsertedAsBefore) {
  Start();
  window->rich()->document().SetText("");
  QMimeData text;
  text.setText("plain words");
  EXPECT_TRUE(DropOn(window->rich()->viewport(), &text).accepted);
  EXPECT_EQ(Text(), "plain words");
  // A web address is no local file, so it must end up in the text, with no file opened.
  std::unique_ptr<QMimeData> web(Files({"https://example.com/page.htm"}));
  DropOn(window->rich()->viewport(), web.get());
  EXPECT_NE(Text().find("https://example.com/page.htm"), std::string::npos) << Text();
  EXPECT_EQ(window->Documents().CurrentFile(), "");
}
