// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// The temporary names (".NAME.tamberly-upload") a run is sending under, noted where the
// next run finds them should this one be killed before it renamed or removed them. Each
// run has a journal of its own in `folder`, locked while the run lives; a journal that
// nobody holds locked is a dead run's, and what it lists as still under way is left over
// on the server. Only those names are ever removed: they are ours, nothing else is.
//
// A line is "+" (begun) or "-" (settled), the site, a tab and the absolute remote name,
// with "%", control characters and DEL written as %XX.
class SendJournal {
 public:
  // `site` names the server and login ("address\tuser", SendJournalSite).
  SendJournal(const std::string& folder, std::string site);
  ~SendJournal();  // the journal goes when everything in it was settled
  SendJournal(const SendJournal&) = delete;
  SendJournal& operator=(const SendJournal&) = delete;

  // From any thread.
  void Begin(const std::string& remoteName);
  void Settle(const std::string& remoteName);

 private:
  void Append(char kind, const std::string& remoteName);
  std::string path_, site_;
  int fd_ = -1;
  long open_ = 0;  // names begun and not settled
};

std::string SendJournalSite(const std::string& address, const std::string& user);
// The data folder's "sends", where the runs keep their journals.
std::string SendJournalFolder();

// The names dead runs left under way on `site`. Their journals stay locked until Settle
// (which drops those names from them) or the object's end (which leaves them as they were).
class LeftoverSends {
 public:
  LeftoverSends(const std::string& folder, const std::string& site);
  ~LeftoverSends();
  LeftoverSends(const LeftoverSends&) = delete;
  LeftoverSends& operator=(const LeftoverSends&) = delete;

  const std::vector<std::string>& names() const { return names_; }
  // The names are gone from the server (or were never there).
  void Settle();

 private:
  struct Journal {
    std::string path;
    int fd = -1;
    std::vector<std::string> kept;  // the lines of other sites, still open
  };
  std::string site_;
  std::vector<Journal> journals_;
  std::vector<std::string> names_;
};
