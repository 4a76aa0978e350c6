// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/ftp_client.h"
#include "publisher/publish_profile.h"
#include "publisher/sync_plan.h"
#include "publisher/upload_run.h"

#include <memory>
#include <string>

class ConnectionPool;
class SiteExclusions;
class Prompter;

// A sync of the profile's base folder with its remote folder: first the plan, for which
// the server is asked only when the decision needs a listing, then, if wanted, the plan
// carried out over profile.connections connections.
class SiteSync {
 public:
  SiteSync(const PublishProfile& profile, FtpConnection& ftp, Prompter& prompter, UploadView& view,
           std::string recordFile);
  ~SiteSync();

  // Walks the base folder by the site's exclusion rules (profile.excludes after the
  // site's own), reads the record and lists the remote folders the decision needs (all
  // of them with `deleteRemoved`). Unsafe, with the message, when the rules cannot be read. Nothing is changed on either side; a
  // missing remote folder is taken as empty. Sent, or the failed connection's outcome
  // (its message told).
  UploadOutcome Plan(bool deleteRemoved);
  const SyncPlan& plan() const { return plan_; }
  // Whether Plan had to ask the server (and so is connected).
  bool listed() const { return listed_; }

  // Carries the plan out: the remote folder made when missing (as the question's answer
  // says), the new folders made, the files sent and recorded, then, when every file
  // went, the deletes. Sent only when everything planned was done.
  UploadOutcome Carry();
  int64_t deleted() const { return deleted_; }
  // The remote folders that were to go but were kept, since something is left in them.
  int64_t keptFolders() const { return keptFolders_; }

  // The plan's sends as queue entries of the profile.
  std::vector<QueueEntry> Entries() const;

 private:
  UploadOutcome Connect(bool mayCreate);
  ConnectionPool& Pool();
  // The remote name of a name relative to the site's remote folder.
  std::string Remote(const std::string& relative) const;
  bool ListTree(bool whole, const std::set<std::string>& folders, RemoteTree& tree);
  // Makes, deletes or removes the names over every connection at once: whether each one
  // was done, in the names' order.
  std::vector<bool> ApplyOverAll(FtpConnection::Each what, const std::vector<std::string>& names);
  bool MakeFolders();
  bool DeleteRemoved();

  PublishProfile profile_;
  FtpConnection& ftp_;
  Prompter& prompter_;
  UploadView& view_;
  std::string recordFile_;
  std::unique_ptr<ConnectionPool> pool_;
  std::unique_ptr<SiteExclusions> exclusions_;
  bool connected_ = false;
  bool folderThere_ = false;  // the site's remote folder
  bool listed_ = false;
  bool deleteRemoved_ = false;
  std::string homeDir_;
  SyncPlan plan_;
  int64_t deleted_ = 0;
  int64_t keptFolders_ = 0;
};
