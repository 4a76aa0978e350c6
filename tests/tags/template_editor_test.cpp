// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/template_editor.h"

#include "tests/support/hang_guard.h"
#include "tests/support/temp_home.h"

#include <QPlainTextEdit>

#include <sys/stat.h>

#include <filesystem>
#include <gtest/gtest.h>

// Each editor lives in its own block, so the next one can know the text only from the file. The
// field works with "\n" while the file holds "\r\n", and however many line breaks end the text,
// one is written.
TEST(TemplateEditor, OkWritesCancelKeeps) {
  TempHome home;
  std::string path = home.File("autotag.dat");
  {
    TemplateEditor editor(path, nullptr);
    EXPECT_TRUE(editor.field()->toPlainText().isEmpty()) << "no template yet: an empty field";
    editor.accept();
  }
  EXPECT_EQ(ReadBytes(path), "\r\n") << "OK on an empty field gives a file of one line end";
  {
    TemplateEditor editor(path, nullptr);
    editor.field()->setPlainText("<html>\n<body>\n\n\n");
    editor.accept();
  }
  EXPECT_EQ(ReadBytes(path), "<html>\r\n<body>\r\n");
  {
    TemplateEditor editor(path, nullptr);
    EXPECT_EQ(editor.field()->toPlainText(), "<html>\n<body>\n");
    editor.field()->setPlainText("changed");
    editor.reject();
  }
  EXPECT_EQ(ReadBytes(path), "<html>\r\n<body>\r\n") << "Cancel leaves the file unchanged";
}

TEST(TemplateEditor, APipeInPlaceOfTheTemplateIsNeitherWaitedForNorReplaced) {
  // Opening a pipe for reading normally blocks until a writer turns up, so a regression here would
  // hang the test instead of failing it.
  HangGuard guard;
  TempHome home;
  std::string path = home.File("autotag.dat");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  TemplateEditor editor(path, nullptr);
  EXPECT_TRUE(editor.field()->toPlainText().isEmpty());
  editor.field()->setPlainText("<html>");
  editor.accept();
  struct stat st {};
  // lstat looks at the entry under this name itself, so a regular file put in its place by
  // accept() would show.
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
