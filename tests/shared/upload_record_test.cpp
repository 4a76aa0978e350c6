// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/upload_record.h"

#include "shared/ini_file.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

namespace {

// Gives a readable text for a missing key, which also keeps it apart from an entry that is empty.
std::string Of(const std::unordered_map<std::string, std::string>& times, const std::string& key) {
  auto it = times.find(key);
  return it == times.end() ? "(none)" : it->second;
}

}  // namespace

TEST(UploadRecord, RecordsOfEarlierVersionsReadTheSame) {
  TempHome home;
  std::string file = home.Write("files.dat",
                                "[*]\r\n/w/Index.htm=2020-01-02T03:04:05\r\n/w/index.htm=2021-01-02T03:04:05\r\n"
                                "; a comment\r\n/w/a b.htm=2022-01-02T03:04:05\n[Other]\r\n/w/x.htm=1999\r\n");
  auto times = ReadUploadRecord(file);
  // The two spellings of index.htm count as two entries, unlike in IniRead, where case is ignored.
  EXPECT_EQ(times.size(), 3u);
  EXPECT_EQ(Of(times, "/w/Index.htm"), "2020-01-02T03:04:05");
  EXPECT_EQ(Of(times, "/w/index.htm"), "2021-01-02T03:04:05") << "keys are exact";
  EXPECT_EQ(Of(times, "/w/a b.htm"), "2022-01-02T03:04:05");
  EXPECT_EQ(Of(times, "/w/x.htm"), "(none)") << "only section \"*\" is the record";
}

TEST(UploadRecord, EachFileGoesToTheJournalAndIsFoldedIn) {
  TempHome home;
  std::string file = home.Write("files.dat", "[*]\r\n/w/old.htm=2020-01-02T03:04:05\r\n/w/a=b.htm=2020\r\n");
  {
    UploadRecord record(file);
    record.Add("/w/a=b.htm");
    record.Add("/w/new.htm");
    // Before the fold a reader finds the sends in the journal: a killed run loses none.
    auto times = ReadUploadRecord(file);
    // The time of the send is not known to the test, so it only checks that the old value no
    // longer applies.
    EXPECT_NE(Of(times, "/w/a=b.htm"), "2020");
    EXPECT_NE(Of(times, "/w/new.htm"), "(none)");
    EXPECT_EQ(home.Read("files.dat").find("new.htm"), std::string::npos);
  }
  std::string text = home.Read("files.dat");
  EXPECT_EQ(home.Read("files.dat.journal"), "");
  // The 48 characters are 5 for the section line, 32 for the old.htm line and 11 for
  // "/w/a=b.htm=". They stop right before the time, which differs on each run.
  EXPECT_EQ(text.substr(0, 48), "[*]\r\n/w/old.htm=2020-01-02T03:04:05\r\n/w/a=b.htm=") << "updated in place: " << text;
  auto times = ReadUploadRecord(file);
  EXPECT_EQ(Of(times, "/w/old.htm"), "2020-01-02T03:04:05");
  // A time such as 2020-01-02T03:04:05 has 19 characters, while the old value had 4. The key holds
  // an equals sign itself, so the line cannot be split at the first one.
  EXPECT_EQ(Of(times, "/w/a=b.htm").size(), 19u);
  // The editor's reader finds the plain keys as before.
  auto editor = IniLoad(file).Entries("*");
  // A key that was not in the record yet is added at its end.
  EXPECT_EQ(editor.back().first, "/w/new.htm");
  EXPECT_EQ(editor.back().second, Of(times, "/w/new.htm"));
}

TEST(UploadRecord, AJournalLeftByAKilledRunIsFoldedByTheNext) {
  TempHome home;
  std::string file = home.File("files.dat");
  // The last line was cut off mid-write.
  home.Write("files.dat.journal", "/w/a.htm=2024-05-06T07:08:09\r\n/w/b.htm=2024-05-06T07:08:10\r\n/w/c.ht");
  EXPECT_EQ(Of(ReadUploadRecord(file), "/w/b.htm"), "2024-05-06T07:08:10");
  EXPECT_EQ(Of(ReadUploadRecord(file), "/w/c.ht"), "(none)");
  { UploadRecord next(file); }
  // There was no files.dat, so the fold makes it, section line included. The incomplete last line
  // is dropped and the whole ones before it are kept.
  EXPECT_EQ(home.Read("files.dat"), "[*]\r\n/w/a.htm=2024-05-06T07:08:09\r\n/w/b.htm=2024-05-06T07:08:10\r\n");
  EXPECT_EQ(home.Read("files.dat.journal"), "");
}

// A section's line with blanks (or a stray CR) before its bracket is one for the reader as
// for the fold, so folding a journal in never moves an entry into or out of a section.
TEST(UploadRecord, ASectionLineIndentedReadsTheSameBeforeAndAfterAFold) {
  TempHome home;
  std::string file = home.File("files.dat");
  home.Write("files.dat", "[x]\r\n/w/a.htm=2024-05-06 07:08:09\r\n\r[*]\n/w/b.htm=2024-05-06 07:08:10\r\n  [other]\r\nc=d\r\n");
  home.Write("files.dat.journal", "/w/c.htm=2024-05-06T07:08:11\r\n");
  auto before = ReadUploadRecord(file);
  EXPECT_EQ(Of(before, "/w/b.htm"), "2024-05-06 07:08:10");
  EXPECT_EQ(Of(before, "/w/a.htm"), "(none)");
  EXPECT_EQ(Of(before, "c"), "(none)");
  ASSERT_TRUE(FoldUploadJournal(file));
  EXPECT_EQ(ReadUploadRecord(file), before);
}

// Whatever else the record holds comes back byte for byte; the record's entries are the
// old ones with the new ones set.
TEST(UploadRecord, FoldingKeepsEveryOtherByte) {
  TempHome home;
  std::string file = home.File("files.dat");
  // A fixed seed, so that a round named in a failure can be run again.
  std::mt19937 random(20240601);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* names[] = {"/w/a.htm", "/w/A.htm", "/w/x=y.htm", "/w/sp ace.htm", "/w/img/b.gif", "/w/é.htm"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    std::vector<std::string> others;  // the lines outside section "*" and its record lines
    bool inRecord = false, hadRecord = false;
    std::unordered_map<std::string, std::string> expected;
    for (int i = pick(12); i > 0; --i) {
      // About one line in three ends in a bare LF, as the fold must cope with mixed line ends.
      std::string end = pick(3) ? "\r\n" : "\n";
      std::string line;
      // Picks 4 and 5 both reach the default, so about a third of the lines are entries.
      switch (pick(6)) {
        case 0:
          // Once "[*]" has been used, later headers get other names, so a text has one record
          // section at most.
          line = hadRecord || pick(2) ? "[Other" + std::to_string(pick(3)) + "]" : "[*]";
          inRecord = line == "[*]";
          hadRecord = hadRecord || inRecord;
          break;
        case 1: line = "; note " + std::to_string(pick(100)); break;
        case 2: line = ""; break;
        case 3: line = "stray text"; break;
        default: {
          std::string key = names[pick(6)];
          line = key + "=2019-0" + std::to_string(1 + pick(9)) + "-01T00:00:00";
          // emplace keeps the value already there: if a key stands twice in the record, the first
          // line is expected to win.
          if (inRecord) expected.emplace(key, line.substr(key.size() + 1));
        }
      }
      // Entries of the record are checked through the expected map, since their values may change;
      // all other lines must come back as they are.
      if (!inRecord || line.find('=') == std::string::npos) others.push_back(line);
      text += line + end;
    }
    home.Write("files.dat", text);
    home.Write("files.dat.journal", "");
    {
      UploadRecord record(file);
      for (int i = pick(4); i > 0; --i) {
        std::string key = names[pick(6)];
        record.Add(key);
        // A marker and not a time: for these keys only the length of the value can be checked
        // below.
        expected[key] = "sent";
      }
    }
    std::string after = home.Read("files.dat");
    auto times = ReadUploadRecord(file);
    for (const auto& [key, value] : expected) {
      if (value == "sent") {
        EXPECT_EQ(Of(times, key).size(), 19u) << round << key << "\n" << after;
      } else {
        EXPECT_EQ(Of(times, key), value) << round << key << "\n" << after;
      }
    }
    // The other lines, in their order, with their own line ends.
    size_t at = 0;
    for (const auto& line : others) {
      // Each search starts after the previous hit, so the lines must also come in their old order.
      size_t found = after.find(line, at);
      ASSERT_NE(found, std::string::npos) << round << ": lost \"" << line << "\"\n" << text << "--\n" << after;
      at = found + line.size();
    }
    // Without a "[*]" the search gives npos and min turns that into the whole length: then the
    // entire old text must stand unchanged at the start of the new one.
    std::string before = text.substr(0, std::min(text.size(), text.find("[*]")));
    EXPECT_EQ(after.compare(0, before.size(), before), 0) << round << ": what comes before the record is unchanged";
  }
}

// What a sync compares: the stamp of the file as it was opened for sending, beside the
// time the editor shows; older readers see the time alone, and old records still count.
TEST(UploadRecord, StampsTravelBesideTheTimeAndOldReadersSeeTheTimeAlone) {
  TempHome home;
  std::string file = home.Write("files.dat", "[*]\r\n/w/old.htm=2020-01-02T03:04:05\r\n");
  ::chmod(file.c_str(), 0644);  // as earlier versions left it
  {
    UploadRecord record(file);
    record.Add("/w/a=b.htm", FileStamp{1700000000, 123456789, 42});
    record.Add("/w/plain.htm", std::nullopt);
    std::string journal = home.Read("files.dat.journal");
    EXPECT_EQ(journal.rfind(";stamp /w/a=b.htm=1700000000.123456789 42 ", 0), 0u) << journal;
    // A killed run loses nothing: the journal alone gives stamp and time.
    SentRecords sent = ReadSentRecords(file);
    ASSERT_TRUE(sent.count("/w/a=b.htm"));
    EXPECT_EQ(sent["/w/a=b.htm"].stamp, (FileStamp{1700000000, 123456789, 42}));
    EXPECT_EQ(sent["/w/a=b.htm"].published.size(), 19u);
    EXPECT_FALSE(sent["/w/plain.htm"].stamp);
    struct stat st {};
    ASSERT_EQ(::stat((file + ".journal").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  std::string text = home.Read("files.dat");
  EXPECT_EQ(text.find("[stamps]\r\n/w/a=b.htm=1700000000.123456789 42 "), text.find("[stamps]")) << text;
  auto old = IniLoad(file).Entries("*");
  ASSERT_EQ(old.size(), 3u) << "the time of each file, and nothing else, where older readers look";
  EXPECT_EQ(old[2].first, "/w/plain.htm");
  EXPECT_EQ(ReadUploadRecord(file).size(), 3u);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "it lists the user's files";
  SentRecords sent = ReadSentRecords(file);
  EXPECT_EQ(sent["/w/a=b.htm"].stamp, (FileStamp{1700000000, 123456789, 42}));
  EXPECT_GT(sent["/w/a=b.htm"].sentUtc, 1700000000);
  EXPECT_FALSE(sent["/w/old.htm"].stamp);

  // A write torn after the stamp: the file was sent, it has a stamp and no time yet.
  home.Write("files.dat.journal", ";stamp /w/torn.htm=1700000001.000000002 7 1700000100\r\n/w/torn.htm=2024");
  sent = ReadSentRecords(file);
  EXPECT_EQ(sent["/w/torn.htm"].stamp, (FileStamp{1700000001, 2, 7}));
  EXPECT_EQ(StateSinceSent({1700000001, 2, 7}, &sent["/w/torn.htm"]), PublishState::Unchanged);
  // A damaged stamp counts as none.
  home.Write("files.dat.journal", ";stamp /w/bad.htm=17x 7 1\r\n;stamp /w/short.htm=1.5 7 1\r\n");
  sent = ReadSentRecords(file);
  EXPECT_FALSE(sent.count("/w/bad.htm") && sent["/w/bad.htm"].stamp);
  EXPECT_FALSE(sent.count("/w/short.htm") && sent["/w/short.htm"].stamp);
}

TEST(UploadRecord, WhenAFileCountsAsChanged) {
  const std::time_t t = 1700000000;
  auto local = [](std::time_t when) { return UploadTimeText(std::chrono::system_clock::from_time_t(when)); };
  SentRecord stamped{local(t + 10), FileStamp{t, 500, 100}, t + 10};
  SentRecord oldRecord{local(t), std::nullopt, 0};
  SentRecord unreadable{"last Tuesday", std::nullopt, 0};
  struct Case {
    FileStamp now;
    const SentRecord* record;
    PublishState state;
    const char* why;
  } cases[] = {
      {{t, 500, 100}, nullptr, PublishState::NeverSent, "no record"},
      {{t, 500, 100}, &stamped, PublishState::Unchanged, "as it was sent"},
      {{t, 501, 100}, &stamped, PublishState::Changed, "saved again within the second"},
      {{t, 500, 101}, &stamped, PublishState::Changed, "another size"},
      {{t - 86400, 500, 100}, &stamped, PublishState::Changed, "an older copy restored"},
      {{t + 86400 * 400, 0, 100}, &stamped, PublishState::Changed, "a new time, whichever way it moved"},
      {{t - 27 * 3600, 0, 100}, &oldRecord, PublishState::Unchanged, "an old record, long before it"},
      {{t - 3600, 0, 100}, &oldRecord, PublishState::Changed, "an old record: within a time zone's distance"},
      {{t, 0, 100}, &unreadable, PublishState::Changed, "a record that does not read"},
  };
  for (const Case& c : cases) EXPECT_EQ(StateSinceSent(c.now, c.record), c.state) << c.why;
  // Whatever the zone, a stamp decides the same.
  for (const char* zone : {"UTC", "Pacific/Kiritimati", "America/Adak"}) {
    ::setenv("TZ", zone, 1);
    ::tzset();
    EXPECT_EQ(StateSinceSent({t, 500, 100}, &stamped), PublishState::Unchanged) << zone;
    EXPECT_EQ(StateSinceSent({t, 499, 100}, &stamped), PublishState::Changed) << zone;
  }
  ::unsetenv("TZ");
  ::tzset();
}
