// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/site_records.h"

#include "shared/translation.h"

#include "shared/registry.h"
#include "shared/string_ops.h"

#include <climits>
#include <filesystem>
#include <set>

// Turns the list of sites into the store's text values and back, and moves their passwords between
// store and keyring. Reading gathers the count, the subkey names and a value reader for
// ParseBaseFolders; writing first offers passwords to the keyring, then carries out what
// BaseFolderWrites lists. Those two functions reach the store only through their arguments, so
// they work on any content. A password marked KeyringUnread has to pass through
// ReadKeyringPassword before use, and KeyringPasswordProblem words a failure. Site numbers start
// at 1, and a number outside the list yields a shared empty record.
const BaseFolder& BaseFolderList::At(int number) const {
  static const BaseFolder none;
  return Valid(number) ? entries_[static_cast<size_t>(number - 1)] : none;
}

// A number outside the list is ignored without notice.
void BaseFolderList::Set(int number, const BaseFolder& folder) {
  if (Valid(number)) entries_[static_cast<size_t>(number - 1)] = folder;
}

// May move the entries in memory, so references from At and pointers from Find do not outlive this
// call.
int BaseFolderList::Append(const BaseFolder& folder) {
  entries_.push_back(folder);
  return Count();
}

void BaseFolderList::Remove(int number) {
  if (Valid(number)) entries_.erase(entries_.begin() + (number - 1));
}

std::string BaseFoldersKey() { return std::string(kProductKey) + "\\Base Folders"; }

namespace {

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The number of a site's subkey: decimal as the writer makes it, no sign and no leading
// zero ("01" is another key than "1", and no reader asks for it); 0 for any other name.
int SubkeyNumber(const std::string& name) {
  // AllDigits refuses an empty name, which makes name[0] valid. Nine digits reach 999999999 at
  // most, so stoi cannot overflow an int.
  if (!AllDigits(name) || name[0] == '0' || name.size() > 9) return 0;
  return std::stoi(name);
}

// How many sites "Count" admits: 0 for none, INT_MAX for every one there. A count of
// more digits than fit is still a count, larger than any list.
int CountLimit(const std::string& stored) {
  std::string text = Trim(stored, " \t");
  if (text.empty()) return 0;
  // Texts such as "abc" or "-1" end here and admit every site.
  if (!AllDigits(text)) return INT_MAX;
  size_t first = text.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  // Leading zeros go before the length is judged, so "0000000003" is 3 and not a number too long
  // to convert.
  text = text.substr(first);
  return text.size() > 9 ? INT_MAX : std::stoi(text);
}

// The site's values in the order the store has always had them, then this platform's.
const char* const kValueNames[] = {"BaseDir", "SiteName", "Remote Address", "UserID", "Password",
                                   "HTML Dir", "Passive", "FTPS", "CAFile", "Keyring"};

// The order must match kValueNames, since BaseFolderWrites pairs the two by index. A password held
// by the keyring gives an empty "Password", which overwrites any scrambled one stored earlier.
std::vector<std::string> ValuesOf(const BaseFolder& f) {
  bool inStore = f.passwordPlace == PasswordPlace::Store;
  std::string password = inStore && !f.password.empty() ? ScramblePassword(f.password) : std::string();
  return {f.baseDir, f.siteName, f.ftpAddress, f.userId, password,
          f.htmlDir, BoolText(f.passive), BoolText(f.tls), f.caFile, BoolText(!inStore)};
}

BaseFolder SiteAt(const std::string& sub, const StoredSiteValue& value) {
  BaseFolder f;
  f.baseDir = value(sub, "BaseDir");
  f.siteName = value(sub, "SiteName");
  f.ftpAddress = value(sub, "Remote Address");
  f.userId = value(sub, "UserID");
  f.htmlDir = value(sub, "HTML Dir");
  f.passive = TextToBool(value(sub, "Passive")).value_or(false);
  f.tls = TextToBool(value(sub, "FTPS")).value_or(false);
  f.caFile = value(sub, "CAFile");
  std::string stored = value(sub, "Password");
  if (!stored.empty()) {
    // Scrambling is its own inverse, so the same call decodes: as first character "A" becomes "s",
    // and "s" becomes "A" again.
    f.password = ScramblePassword(stored);
  } else if (TextToBool(value(sub, "Keyring")).value_or(false)) {
    f.passwordPlace = PasswordPlace::KeyringUnread;
  }
  return f;
}

StoredSiteValue StoreValue() {
  return [](const std::string& sub, const char* name) {
    return RegReadString(RegRoot::LocalMachine, BaseFoldersKey() + "\\" + sub, name);
  };
}

std::vector<std::string> StoredSubkeys() {
  std::vector<std::string> names;
  RegListSubkeys(RegRoot::LocalMachine, BaseFoldersKey(), names);
  return names;
}

// A folder as the sites are compared by it: ".", ".." and doubled or trailing "/" gone.
std::string FolderKey(const std::string& folder) {
  // Works on the text alone and follows no links: "/srv/site/./a/../" gives "/srv/site". The root
  // folder ends up as an empty string.
  std::string normal = std::filesystem::path(folder).lexically_normal().string();
  while (!normal.empty() && normal.back() == '/') normal.pop_back();
  return normal;
}

}  // namespace

BaseFolderList ParseBaseFolders(const std::string& count, const std::vector<std::string>& subkeys,
                                const StoredSiteValue& value) {
  BaseFolderList list;
  int limit = CountLimit(count);
  if (limit == 0) return list;
  // Sorts by number and not by name, where "10" would come before "2".
  std::set<int> present;
  for (const auto& name : subkeys)
    if (int n = SubkeyNumber(name)) present.insert(n);
  for (int n : present) {
    // The numbers ascend, so all that follow are above the limit too. With "Count" 3 and subkeys 1
    // and 3, the sites become 1 and 2; the next write stores them so and empties the password left
    // in 3.
    if (n > limit) break;
    list.Append(SiteAt(std::to_string(n), value));
  }
  return list;
}

std::vector<StoreWrite> BaseFolderWrites(const BaseFolderList& list, const std::vector<std::string>& subkeys,
                                         const StoredSiteValue& value) {
  // Nothing is stored here. Two sites give 1 + 2 * 10 = 21 writes, before those for leftovers.
  std::vector<StoreWrite> writes{{"", "Count", std::to_string(list.Count())}};
  for (int n = 1; n <= list.Count(); ++n) {
    std::vector<std::string> texts = ValuesOf(list.At(n));
    for (size_t i = 0; i < texts.size(); ++i) writes.push_back({std::to_string(n), kValueNames[i], texts[i]});
  }
  // What a removal leaves behind is never read again, and must not keep a password.
  for (const auto& name : subkeys)
    if (SubkeyNumber(name) > list.Count() && !value(name, "Password").empty()) writes.push_back({name, "Password", ""});
  return writes;
}

BaseFolderList ReadBaseFolders() {
  return ParseBaseFolders(RegReadString(RegRoot::LocalMachine, BaseFoldersKey(), "Count"), StoredSubkeys(),
                          StoreValue());
}

void WriteBaseFolders(BaseFolderList& list, Keyring* keyring, const Keyring::WaitPump& pump) {
  // The keyring is asked only when there is a password to move into it.
  bool reachable = false, asked = false;
  // Must run before the writes are built, because ValuesOf decides by passwordPlace whether the
  // password goes into the store.
  for (int n = 1; keyring && n <= list.Count(); ++n) {
    BaseFolder& f = *list.Find(n);
    if (f.passwordPlace != PasswordPlace::Store || f.password.empty() || f.ftpAddress.empty()) continue;
    // Asked once at most, however many passwords there are.
    if (!asked) reachable = keyring->Reachable();
    asked = true;
    if (!reachable) break;
    // When Keep refuses, the place stays Store and the password is written scrambled below.
    if (keyring->Keep(f.Login(), f.password, pump)) f.passwordPlace = PasswordPlace::Keyring;
  }
  StoreBatch batch;
  // The whole list of writes is built before the first is carried out, so the leftovers are judged
  // by the store's earlier content.
  for (const StoreWrite& w : BaseFolderWrites(list, StoredSubkeys(), StoreValue()))
    RegWriteString(RegRoot::LocalMachine, BaseFoldersKey() + (w.subkey.empty() ? "" : "\\" + w.subkey), w.name, w.text);
}

std::vector<int> BaseFoldersOf(const BaseFolderList& list, const std::string& folder) {
  std::vector<int> numbers;
  const std::string wanted = FolderKey(folder);
  for (int n = 1; n <= list.Count(); ++n) {
    const std::string& dir = list.At(n).baseDir;
    // The test for an empty directory is needed: its FolderKey is empty, as is that of "/", so
    // such a site would match the root folder.
    if (!dir.empty() && FolderKey(dir) == wanted) numbers.push_back(n);
  }
  return numbers;
}

KeyringAnswer ReadKeyringPassword(BaseFolder& folder, Keyring& keyring, bool mayAsk, const Keyring::WaitPump& pump) {
  // Found here means only that there is nothing to fetch; an entry without a password gets it too.
  if (folder.passwordPlace != PasswordPlace::KeyringUnread) return KeyringAnswer::Found;
  std::string password;
  KeyringAnswer answer = keyring.Lookup(folder.Login(), mayAsk, password, pump);
  if (answer == KeyringAnswer::Found) {
    folder.password = password;
    folder.passwordPlace = PasswordPlace::Keyring;
  } else if (answer == KeyringAnswer::Missing) {
    // Afterwards HasPassword is false, and a second call answers Found with an empty password.
    // Other failures leave the entry unread, so a later call asks the keyring again.
    folder.password.clear();
    folder.passwordPlace = PasswordPlace::Store;
  }
  return answer;
}

// `keyring` should be the one that gave `answer`, since its Trouble text completes the message for
// Unreachable.
std::string KeyringPasswordProblem(const KeyringLogin& login, KeyringAnswer answer, const Keyring& keyring) {
  const std::string who = Fill(Tr("SiteRecords", "%1 on %2"), {login.user, login.address});
  switch (answer) {
    case KeyringAnswer::Found: return {};
    case KeyringAnswer::Missing:
      return Fill(Tr("SiteRecords", "The desktop keyring holds no password for %1 any more: enter it again in the "
                                    "editor, in the site's Base Folder Properties."),
                  {who});
    case KeyringAnswer::Locked:
      return Fill(Tr("SiteRecords", "The password for %1 is kept in the desktop keyring, which is locked: unlock it "
                                    "(log in to the desktop) and try again."),
                  {who});
    case KeyringAnswer::Unreachable:
      return Fill(Tr("SiteRecords", "The password for %1 is kept in the desktop keyring, which this run cannot reach: "
                                    "%2."),
                  {who, keyring.Trouble()});
  }
  return {};
}
