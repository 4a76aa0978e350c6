// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop keyring on a private session bus with a real gnome-keyring, and the sites'
// passwords moving into it.
#include "platform/secret_store.h"

#include "shared/registry.h"
#include "shared/site_records.h"
#include "shared/string_ops.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"
#include "tests/support/test_keyring.h"

#include <gtest/gtest.h>

namespace {

// Reads a site's value straight from the registry, past BaseFolderList, so the checks see what a
// save wrote and not what the list still holds in memory. The key is the site's number, such as
// "1".
std::string Stored(const std::string& key, const char* value) {
  return RegReadString(RegRoot::LocalMachine, BaseFoldersKey() + "\\" + key, value);
}

}  // namespace

// Checks each step from two sides: through the class under test, and through the test keyring's
// own Password, so an error made alike in keeping and in looking up would still show.
TEST(SecretStore, KeepsAndFindsPasswordsByLogin) {
  TestKeyring keyring;
  if (!keyring.running()) GTEST_SKIP() << keyring.why();
  SecretServiceKeyring desktop;
  EXPECT_TRUE(desktop.Reachable()) << desktop.Trouble();
  // Filled beforehand to show that a lookup which finds nothing empties the caller's string, so an
  // old password cannot be taken for this login's.
  std::string password = "left over";
  EXPECT_EQ(desktop.Lookup({"ftp.example.com", "joe"}, false, password), KeyringAnswer::Missing);
  EXPECT_EQ(password, "");

  // Non-ASCII letters, a blank, both quotes and a backslash: a secret must come back byte for
  // byte, with no quoting or change of encoding on the way.
  const std::string secret = "pä55 wörd \"'\\";
  ASSERT_TRUE(desktop.Keep({"ftp.example.com", "joe"}, secret)) << desktop.Trouble();
  EXPECT_EQ(keyring.Password("ftp.example.com", "joe"), secret) << "the keyring itself holds it";
  EXPECT_EQ(desktop.Lookup({"ftp.example.com", "joe"}, false, password), KeyringAnswer::Found);
  EXPECT_EQ(password, secret);
  EXPECT_EQ(desktop.Trouble(), "");

  // A login is its address as typed and its user; keeping again replaces.
  ASSERT_TRUE(desktop.Keep({"ftp.example.com", "joe"}, "second"));
  EXPECT_EQ(keyring.Password("ftp.example.com", "joe"), "second");
  EXPECT_EQ(desktop.Lookup({"ftp.example.com", "ann"}, false, password), KeyringAnswer::Missing);
  // The address is compared as text: adding ":21" makes another login, even though 21 is the
  // standard FTP port.
  EXPECT_EQ(desktop.Lookup({"ftp.example.com:21", "joe"}, false, password), KeyringAnswer::Missing);

  // Without a window nobody could answer the unlock prompt: a locked keyring says so.
  ASSERT_TRUE(keyring.Lock());
  // The password is still in the keyring, so the answer must be Locked and not Missing, which
  // would say that nothing was kept.
  EXPECT_EQ(desktop.Lookup({"ftp.example.com", "joe"}, false, password), KeyringAnswer::Locked);
  EXPECT_EQ(password, "");
}

// Covers the two ways to have no keyring: no session bus at all, then a bus on which no keyring
// runs. Both answer Unreachable, and Trouble tells them apart.
TEST(SecretStore, NoBusOrNoKeyringAnswersAtOnceAndStartsNothing) {
  // An empty folder to serve as the runtime folder. With the address variable unset, D-Bus clients
  // may still look for a socket named "bus" in XDG_RUNTIME_DIR, so clearing the variable alone
  // could reach the machine's own session bus.
  TempHome runtime(false);
  {
    ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    ScopedEnv noUserBus("XDG_RUNTIME_DIR", runtime.path().c_str());
    SecretServiceKeyring desktop;
    EXPECT_FALSE(desktop.Reachable());
    std::string password;
    EXPECT_EQ(desktop.Lookup({"h", "u"}, true, password), KeyringAnswer::Unreachable);
    EXPECT_NE(desktop.Trouble().find("there is no session bus"), std::string::npos) << desktop.Trouble();
    // The text also has to name the setting a user could supply, so this part of it is checked as
    // well.
    EXPECT_NE(desktop.Trouble().find("DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/"), std::string::npos);
    EXPECT_FALSE(desktop.Keep({"h", "u"}, "p"));
  }
  // With false the helper brings up the bus without a keyring on it.
  TestKeyring busOnly(false);
  if (!busOnly.running()) GTEST_SKIP() << busOnly.why();
  SecretServiceKeyring desktop;
  std::string password;
  EXPECT_EQ(desktop.Lookup({"h", "u"}, true, password), KeyringAnswer::Unreachable);
  EXPECT_EQ(desktop.Trouble(), "no keyring is running on the session bus");
  EXPECT_FALSE(desktop.Keep({"h", "u"}, "p"));
  // Checked after both Lookup and Keep, since a call addressed to a service's bus name is what can
  // make D-Bus start that service.
  EXPECT_FALSE(busOnly.ServiceRunning()) << "no keyring was started by D-Bus activation";
}

// The first save with a keyring moves the store's passwords there; the store keeps a mark.
TEST(SecretStore, SavingMovesTheStoresPasswordsIntoTheKeyring) {
  TempHome home;
  const std::string key = BaseFoldersKey();
  RegWriteString(RegRoot::LocalMachine, key, "Count", "3");
  // Address, user and password of sites 1 to 3. Site 1 has all that a move needs, site 2 has no
  // password and site 3 no address, so a save with a keyring may move just the first.
  const char* sites[][3] = {{"ftp.one.example", "ann", "first pw"}, {"ftp.two.example", "bob", ""}, {"", "cy", "no host"}};
  for (int n = 1; n <= 3; ++n) {
    std::string sub = key + "\\" + std::to_string(n);
    RegWriteString(RegRoot::LocalMachine, sub, "BaseDir", "/site" + std::to_string(n));
    RegWriteString(RegRoot::LocalMachine, sub, "Remote Address", sites[n - 1][0]);
    RegWriteString(RegRoot::LocalMachine, sub, "UserID", sites[n - 1][1]);
    // The store holds passwords scrambled, so the test has to write them that way for
    // ReadBaseFolders to read them back.
    RegWriteString(RegRoot::LocalMachine, sub, "Password", ScramblePassword(sites[n - 1][2]));
  }
  // Saved where no keyring is, nothing moves.
  {
    TempHome runtime(false);
    ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    ScopedEnv noUserBus("XDG_RUNTIME_DIR", runtime.path().c_str());
    BaseFolderList list = ReadBaseFolders();
    WriteBaseFolders(list, &DesktopKeyring());
    EXPECT_EQ(Stored("1", "Password"), ScramblePassword("first pw"));
    // The mark is written as "False" when the save could not move the password, so the site still
    // reads its password from the store.
    EXPECT_EQ(Stored("1", "Keyring"), "False");
  }
  TestKeyring keyring;
  if (!keyring.running()) GTEST_SKIP() << keyring.why();
  BaseFolderList list = ReadBaseFolders();
  // The same accessor found no bus in the save above, so this one succeeds only if that failure is
  // not remembered.
  WriteBaseFolders(list, &DesktopKeyring());
  // The save also updates the list in memory, so the running program agrees with what was just
  // written.
  EXPECT_EQ(list.At(1).passwordPlace, PasswordPlace::Keyring);
  EXPECT_EQ(keyring.Password("ftp.one.example", "ann"), "first pw");
  EXPECT_EQ(Stored("1", "Password"), "") << "the store no longer holds it";
  EXPECT_EQ(Stored("1", "Keyring"), "True");
  // Searches the settings file itself, because an old line left in it would not show in a read
  // through the registry.
  EXPECT_EQ(home.Read("settings.store").find(ScramblePassword("first pw")), std::string::npos);
  EXPECT_EQ(Stored("2", "Keyring"), "False") << "a site without a password has nothing to move";
  EXPECT_EQ(Stored("3", "Password"), ScramblePassword("no host")) << "without an address there is no login to keep";

  BaseFolderList read = ReadBaseFolders();
  BaseFolder& first = *read.Find(1);
  // Reading the sites does not fetch passwords from the keyring: the place says one is there, and
  // the password stays empty until ReadKeyringPassword is called.
  EXPECT_EQ(first.passwordPlace, PasswordPlace::KeyringUnread);
  EXPECT_EQ(first.password, "");
  EXPECT_EQ(ReadKeyringPassword(first, DesktopKeyring(), false), KeyringAnswer::Found);
  EXPECT_EQ(first.password, "first pw");
  EXPECT_EQ(first.passwordPlace, PasswordPlace::Keyring);

  // A keyring that lost the password leaves the site without one, and says why.
  BaseFolder lost = read.At(1);
  // Passwords are kept by address and user, so a new address with the same user "ann" makes a
  // login the keyring has never held. The change is made on a copy and leaves the list alone.
  lost.ftpAddress = "ftp.elsewhere.example";
  lost.passwordPlace = PasswordPlace::KeyringUnread;
  lost.password.clear();
  EXPECT_EQ(ReadKeyringPassword(lost, DesktopKeyring(), false), KeyringAnswer::Missing);
  // The place goes back to Store, so the site no longer claims a password that the keyring does
  // not have.
  EXPECT_EQ(lost.passwordPlace, PasswordPlace::Store);
  EXPECT_NE(KeyringPasswordProblem(lost.Login(), KeyringAnswer::Missing, DesktopKeyring())
                .find("holds no password for ann on ftp.elsewhere.example"),
            std::string::npos);
}
