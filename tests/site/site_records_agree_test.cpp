// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's project view and "publish --sync" read the same store the same way, however
// damaged its count: for every folder, the editor shows a site exactly when the publisher
// finds one, and the publisher logs in to the site the editor lists first for it.
#include "tests/site/site_fixture.h"

#include "shared/paths.h"
#include "shared/registry.h"
#include "shared/string_ops.h"
#include "tests/publisher/ftp_test_server.h"
#include "tests/publisher/publish_process.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

class SiteRecordsAgree : public SiteTest {
 protected:
  void StoreValue(const std::string& subkey, const char* name, const std::string& text) {
    RegWriteString(RegRoot::LocalMachine, BaseFoldersKey() + (subkey.empty() ? "" : "\\" + subkey), name, text);
  }
  // A site in subkey `name` of the local folder `folder`, whose remote folder is "r" + name.
  void StoreSite(const std::string& name, const std::string& folder) {
    StoreValue(name, "BaseDir", home->path() + "/" + folder);
    StoreValue(name, "SiteName", "Site " + name);
    StoreValue(name, "Remote Address", server.address());
    StoreValue(name, "UserID", server.user());
    StoreValue(name, "Password", ScramblePassword(server.password()));
    StoreValue(name, "HTML Dir", "r" + name);
  }
  // The remote folder the editor's first site of the folder sends to, nothing when it
  // shows no site of that folder.
  std::optional<std::string> EditorsRemoteFolder(const std::string& folder) {
    for (int i = 0; i < tree().topLevelItemCount(); ++i) {
      std::string key = ProjectTree::Key(tree().topLevelItem(i));
      if (NodePath(key) == folder) return view().BaseFolders().At(NodeBaseNumber(key)).htmlDir;
    }
    return std::nullopt;
  }
  void ExpectAgreement(const std::string& what, const std::vector<std::string>& folders) {
    for (const std::string& name : folders) {
      const std::string folder = home->path() + "/" + name;
      std::optional<std::string> remote = EditorsRemoteFolder(folder);
      Finished run = Publish({"--sync", QString::fromStdString(folder), "--dry-run", "--delete"});
      if (!remote) {
        EXPECT_EQ(run.exitCode, 2) << what << ", " << name << ": " << run.err;
        EXPECT_NE(run.err.find("No base folder of the editor is " + folder), std::string::npos) << what << run.err;
        continue;
      }
      EXPECT_EQ(run.exitCode, 0) << what << ", " << name << ": " << run.err;
      EXPECT_NE(run.out.find("delete only-on-" + *remote + ".txt\n"), std::string::npos)
          << what << ", " << name << ": the publisher took another site than the editor's first\n" << run.out;
    }
  }

  FtpTestServer server;
};

}  // namespace

TEST_F(SiteRecordsAgree, EveryDamagedCountTheSameInBothPrograms) {
  ASSERT_TRUE(server.running()) << server.error();
  // Each remote folder tells by one file of its own which site the publisher logged in to.
  for (const std::string name : {"1", "2", "3", "01", "two"}) {
    const std::string remote = server.root() + "/r" + name;
    std::filesystem::create_directories(remote);
    for (const std::string& file : {std::string("index.htm"), std::string("keep.htm"), "only-on-r" + name + ".txt"})
      std::ofstream(remote + "/" + file) << "x";
  }
  struct Case {
    const char* what;
    const char* count;  // nullptr: no "Count"
    std::vector<std::pair<std::string, std::string>> sites;  // subkey, folder
    std::vector<std::string> shown;  // the folders of the editor's roots, in order
  };
  const Case cases[] = {
      {"a count that is no number", "abc", {{"1", "a"}, {"2", "b"}}, {"a", "b"}},
      {"a negative count", "-1", {{"1", "a"}, {"2", "b"}}, {"a", "b"}},
      {"a count above what is there", "5", {{"1", "a"}, {"2", "b"}}, {"a", "b"}},
      {"a gap", "3", {{"1", "a"}, {"3", "c"}}, {"a", "c"}},
      {"the same folder twice", "2", {{"1", "a"}, {"2", "a"}}, {"a", "a"}},
      {"a leftover above the count", "2", {{"1", "a"}, {"2", "b"}, {"3", "c"}}, {"a", "b"}},
      {"no count at all", nullptr, {{"1", "a"}}, {}},
      {"names that are no numbers", "x", {{"01", "a"}, {"1", "b"}, {"two", "c"}}, {"b"}},
  };
  for (const Case& c : cases) {
    window.reset();
    home.reset();  // first: a home ending puts back the TAMBERLY_HOME it found
    home = std::make_unique<TempHome>();
    for (const char* name : {"a", "b", "c"}) {
      home->Write(std::string(name) + "/index.htm", "<p>index</p>");
      home->Write(std::string(name) + "/keep.htm", "<p>keep</p>");
    }
    for (const auto& [subkey, folder] : c.sites) StoreSite(subkey, folder);
    if (c.count) StoreValue("", "Count", c.count);

    Start();
    std::vector<std::string> shown;
    for (int i = 0; i < tree().topLevelItemCount(); ++i)
      shown.push_back(FileNameOfPath(NodePath(ProjectTree::Key(tree().topLevelItem(i)))));
    EXPECT_EQ(shown, c.shown) << c.what;
    ExpectAgreement(c.what, {"a", "b", "c"});
    // Saved back, the store reads the same in both programs, now with its true count.
    ASSERT_TRUE(Close());
    EXPECT_EQ(RegReadString(RegRoot::LocalMachine, BaseFoldersKey(), "Count"), std::to_string(c.shown.size())) << c.what;
    window.reset();
    Start();
    ExpectAgreement(std::string(c.what) + ", saved back", {"a", "b", "c"});
  }
}
