// SPDX-License-Identifier: GPL-3.0-or-later
// Site passwords in the desktop keyring, end to end: saved from the editor's Base Folder
// Properties into a real gnome-keyring on a private session bus, then used by
// "publish --sync" with the bus, and without it the store's value or a clear refusal.
#include "tests/site/site_fixture.h"

#include "editor/site/base_folder_properties.h"
#include "platform/secret_store.h"
#include "shared/registry.h"
#include "shared/string_ops.h"
#include "tests/publisher/ftp_test_server.h"
#include "tests/publisher/publish_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_keyring.h"

#include <QLineEdit>

namespace {

class SiteKeyring : public SiteTest {
 protected:
  std::string Stored(int number, const char* value) {
    return RegReadString(RegRoot::LocalMachine, BaseFoldersKey() + "\\" + std::to_string(number), value);
  }
  // Opens Base Folder Properties of site `number` as its menu command does, lets `edit`
  // change the dialog and presses OK.
  void EditProperties(int number, const std::function<void(BaseFolderProperties*)>& edit) {
    bool done = false;
    OnModal<BaseFolderProperties>([&](BaseFolderProperties* dialog) {
      edit(dialog);
      dialog->accept();
      done = true;
    });
    view().OpenBaseFolderProperties(number);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  }
  Finished Sync(const std::string& folder) { return Publish({"--sync", QString::fromStdString(folder)}); }
  // The publisher's output never shows the password.
  void ExpectNoPassword(const Finished& run) {
    EXPECT_EQ(run.out.find(server.password()), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find(server.password()), std::string::npos) << run.err;
  }

  FtpTestServer server;
};

}  // namespace

TEST_F(SiteKeyring, PropertiesKeepThePasswordInTheKeyringAndPublishLogsInWithIt) {
  ASSERT_TRUE(server.running()) << server.error();
  TestKeyring keyring;
  if (!keyring.running()) GTEST_SKIP() << keyring.why();
  std::string web = Dir("web");
  home->Write("web/index.htm", "<p>index</p>");
  BaseFolder site = Site("Web", web, server.password());
  site.ftpAddress = server.address();
  site.userId = server.user();
  site.htmlDir = "";
  StoreBaseFolders({site});  // as an earlier version left it: scrambled in the store
  ASSERT_EQ(Stored(1, "Password"), ScramblePassword(server.password()));

  Start();
  EditProperties(1, [&](BaseFolderProperties* dialog) {
    EXPECT_EQ(dialog->passwordField()->text().toStdString(), server.password());
  });
  view().SaveBaseFolders();
  EXPECT_EQ(keyring.Password(server.address(), server.user()), server.password()) << "moved on the first save";
  EXPECT_EQ(Stored(1, "Password"), "") << "and out of the store";
  EXPECT_EQ(Stored(1, "Keyring"), "True");
  EXPECT_EQ(home->Read("settings.store").find(ScramblePassword(server.password())), std::string::npos);
  ASSERT_TRUE(Close());

  // The next run shows the keyring's password, and a new one typed there goes there too.
  window.reset();
  Start();
  EditProperties(1, [&](BaseFolderProperties* dialog) {
    EXPECT_EQ(dialog->passwordField()->text().toStdString(), server.password());
    dialog->passwordField()->setText("typed anew");
  });
  ASSERT_TRUE(Close());
  EXPECT_EQ(keyring.Password(server.address(), server.user()), "typed anew");
  EXPECT_EQ(Stored(1, "Password"), "");
  ASSERT_TRUE(keyring.Keep(server.address(), server.user(), server.password()));

  // publish --sync, with the bus as a desktop session has it, logs in with the keyring's.
  Finished run = Sync(web);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(server.Read("index.htm"), "<p>index</p>");
  ExpectNoPassword(run);

  // As cron runs it, without a session bus: the login would have no password.
  {
    ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    home->Write("web/index.htm", "<p>changed</p>");
    size_t commands = server.Commands().size();
    run = Sync(web);
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("The password for " + server.user() + " on " + server.address() +
                           " is kept in the desktop keyring, which this run cannot reach: there is no session bus"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(server.Commands().size(), commands) << "no login without the password";
    ExpectNoPassword(run);

    // A site last saved where no keyring was keeps the store's value: the fallback.
    std::string shop = Dir("shop");
    home->Write("shop/shop.htm", "<p>shop</p>");
    BaseFolderList list = ReadBaseFolders();
    BaseFolder other = Site("Shop", shop, server.password());
    other.ftpAddress = server.address();
    other.userId = server.user();
    other.htmlDir = "shop";
    std::filesystem::create_directories(server.root() + "/shop");
    list.Append(other);
    WriteBaseFolders(list, &DesktopKeyring());
    EXPECT_EQ(Stored(2, "Password"), ScramblePassword(server.password())) << "no keyring to move it to";
    run = Sync(shop);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(server.Read("shop/shop.htm"), "<p>shop</p>");
    ExpectNoPassword(run);
  }
}
