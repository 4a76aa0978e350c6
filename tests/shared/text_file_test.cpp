// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/text_file.h"

#include "tests/support/full_disk.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_home.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <future>

#include <gtest/gtest.h>

// Checks reading and writing of text files against real files in a temporary folder, including
// those that cannot be read or written. ReadTextFile reports a failure by returning kReadError as
// the text, whereas ReadText and DecodeText return nullopt, so only these two can tell a failure
// from a file with that content. WriteTextFile returns whether it succeeded, and after a failed
// save the old file has to be there unchanged. The UTF-8 check is tested on its own, with
// sequences at many places in a longer text.
TEST(TextFile, ReadGivesTheWholeTextOrTheErrorText) {
  TempHome home(false);
  home.Write("crlf.htm", "a\r\nb\r\n");
  home.Write("binary.gif", std::string("GIF89a\0\1", 8));
  home.Write("empty.htm", "");
  EXPECT_EQ(ReadTextFile(home.File("crlf.htm")), "a\r\nb\r\n");
  EXPECT_EQ(ReadTextFile(home.File("empty.htm")), "");
  EXPECT_EQ(ReadTextFile(home.File("binary.gif")), kReadError);
  EXPECT_EQ(ReadTextFile(home.File("missing.htm")), kReadError);
  EXPECT_EQ(ReadTextFile(home.path()), kReadError);
  EXPECT_EQ(ReadTextFile(""), kReadError);
  // Root may read a file whatever its mode, so mode 0 would not make the read fail.
  if (::geteuid() != 0) {
    std::string locked = home.Write("locked.htm", "x");
    ::chmod(locked.c_str(), 0);
    EXPECT_EQ(ReadTextFile(locked), kReadError);
  }
}

// ReadText tells a failure from a file that holds just the error text; DecodeText refuses
// binary bytes alone.
TEST(TextFile, ReadTextTellsAFailureFromAFileHoldingTheErrorText) {
  TempHome home(false);
  std::string path = home.Write("error.htm", kReadError);
  EXPECT_EQ(ReadText(path), std::optional<std::string>(kReadError));
  EXPECT_EQ(ReadText(home.File("missing.htm")), std::nullopt);
  EXPECT_EQ(DecodeText(std::string("a\0b", 3)), std::nullopt);
  EXPECT_EQ(DecodeText("*error*"), std::optional<std::string>("*error*"));
}

TEST(TextFile, EncodingsRoundTrip) {
  TempHome home(false);
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
    TextEncoding encoding;
  } cases[] = {
      {"utf8.htm", "caf\xC3\xA9\r\n", "caf\xC3\xA9\r\n", TextEncoding::Utf8},
      {"bom.htm", "\xEF\xBB\xBFhi\r\n", "hi\r\n", TextEncoding::Utf8Bom},
      // 0xE9 is é and 0x80 the euro sign in the legacy code page; 0x81 is unassigned.
      {"legacy.htm", "caf\xE9 \x80 \x81\r\n", "caf\xC3\xA9 \xE2\x82\xAC \xC2\x81\r\n", TextEncoding::Windows1252},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = home.Write(c.name, c.bytes);
    TextEncoding encoding{};
    EXPECT_EQ(ReadTextFile(path, &encoding), c.text);
    EXPECT_EQ(encoding, c.encoding);
    // Writes with the encoding the read reported, as otherwise the marked and the legacy file
    // would turn into plain UTF-8. The texts already end in one CR LF, so the save has no line end
    // to add or cut.
    ASSERT_TRUE(WriteTextFile(path, c.text, encoding));
    EXPECT_EQ(ReadBytes(path), c.bytes) << "a save writes the same bytes back";
  }
}

TEST(TextFile, LegacyFileGetsReferencesForCharactersItCannotHold) {
  TempHome home(false);
  std::string path = home.File("legacy.htm");
  ASSERT_TRUE(WriteTextFile(path, "\xC3\xA9 \xE2\x82\xAC \xE2\x98\x83", TextEncoding::Windows1252));
  // The euro sign has a byte in this code page and stays one byte, 80; only the snowman becomes a
  // reference. The line end at the close is added by the save.
  EXPECT_EQ(ReadBytes(path), "\xE9 \x80 &#9731;\r\n");
}

// CRs and LFs at the end are cut in whatever mix they come, then one CR LF is added, so "\r\n\n\r"
// and an empty text both give "\r\n". Line ends inside the text stay: the LF in "a\nb" is not
// changed.
TEST(TextFile, WriteEndsWithExactlyOneLineEnd) {
  TempHome home(false);
  struct Case {
    std::string content, bytes;
  } cases[] = {
      {"a\r\n\r\n", "a\r\n"}, {"\r\n\n\r", "\r\n"}, {"a\nb", "a\nb\r\n"}, {"", "\r\n"}, {"a", "a\r\n"},
  };
  for (const auto& c : cases) {
    std::string path = home.File("out.htm");
    ASSERT_TRUE(WriteTextFile(path, c.content));
    EXPECT_EQ(ReadBytes(path), c.bytes);
  }
}

TEST(TextFile, FailedWriteKeepsTheOldFile) {
  TempHome home(false);
  std::string path = home.Write("site/index.htm", "old\r\n");
  ::chmod(home.File("site").c_str(), 0555);
  // Root writes into read-only folders: then a user who may write neither folder nor file.
  if (CanBecomeOtherUsers()) {
    ::chmod(home.path().c_str(), 0755);
    // The temporary folder is opened to others first, so that the save fails at the read-only
    // folder and not on the way to it. The 0 stands for a save that returned false.
    EXPECT_EQ(RunAsUser(kNobody, kNobody, [&] { return WriteTextFile(path, "new") ? 1 : 0; }), 0);
  } else {
    EXPECT_FALSE(WriteTextFile(path, "new"));
  }
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_FALSE(WriteTextFile(home.File("nowhere/x.htm"), "x"));
}

TEST(TextFile, FileExists) {
  TempHome home(false);
  // Blanks, quotes and "*" in a name are plain characters, not a pattern or something to be
  // quoted.
  EXPECT_TRUE(FileExists(home.Write("a b*'\".htm", "x")));
  EXPECT_FALSE(FileExists(home.path()));
  EXPECT_FALSE(FileExists(home.File("missing")));
  EXPECT_FALSE(FileExists(""));
}

// A named pipe is no file: asking about it or reading it must not wait for a writer.
TEST(TextFile, ANamedPipeIsNoFileAndNeverWaits) {
  TempHome home(false);
  std::string pipe = home.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (bool read : {false, true}) {
    SCOPED_TRACE(read ? "ReadTextFile" : "FileExists");
    // With launch::async the call runs on its own thread. Under the default policy it could be put
    // off until get(), and wait_for would then never report a timeout. Either call gives true when
    // the pipe is not taken for a file.
    auto answer = std::async(std::launch::async, [&] { return read ? ReadTextFile(pipe) == kReadError : !FileExists(pipe); });
    if (answer.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      int writer = ::open(pipe.c_str(), O_WRONLY);  // lets the waiting open go on, so the test can end
      ::close(writer);
      ADD_FAILURE() << "waited for a writer";
    }
    EXPECT_TRUE(answer.get());
  }
}

TEST(TextFile, Utf8Validation) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80"));
  EXPECT_FALSE(IsValidUtf8("\xC3"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\xF0\x9F\x98"));      // cut short
  // Long runs of ASCII are passed eight bytes at a time: a sequence at any place among
  // them is still looked at whole.
  const std::pair<std::string, bool> within[] = {
      {"\xC3\xA9", true}, {"\xF0\x9F\x98\x80", true}, {"\xC3", false}, {"\x80", false},
      {"\xC0\xAF", false}, {"\xED\xA0\x80", false}, {"\xFF", false}, {"\xE2\x82", false},
  };
  for (const auto& [sequence, valid] : within) {
    // Starts from 0 to 24 put the sequence at every offset in a block of eight, and across the
    // edge between two: at 7, C3 is the last byte of one block and A9 the first of the next.
    for (size_t at = 0; at <= 24; ++at) {
      // With 0 the text ends right after the sequence, so a cut-off one meets the end of the text;
      // with the others it meets an ASCII letter. 7 and 8 lie on either side of a full block.
      for (size_t after : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{19}}) {
        std::string text = std::string(at, 'a') + sequence + std::string(after, 'b');
        // Prints the text with its bytes escaped, as the invalid ones would not be readable in the
        // output.
        EXPECT_EQ(IsValidUtf8(text), valid) << ::testing::PrintToString(text);
      }
    }
  }
}

// A save that runs out of space partway must return false and leave neither a shortened file nor a
// second one beside it.
TEST(TextFile, FullDiskKeepsTheOldFile) {
  TempHome home(false);
  std::string path = home.Write("index.htm", "old\r\n");
  EXPECT_FALSE(AsIfTheDiskWereFull(16, [&] { return WriteTextFile(path, std::string(1000, 'x')); }));
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  for (auto& entry : std::filesystem::directory_iterator(home.path()))
    EXPECT_EQ(entry.path().filename(), "index.htm") << "no temporary file left behind";
}
