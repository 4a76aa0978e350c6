// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/publish_profile.h"
#include "publisher/publish_queue.h"
#include "shared/translation.h"

#include <string>

class Prompter;

// What the session needs of the main window.
class PublisherWindowHooks {
 public:
  virtual ~PublisherWindowHooks() = default;
  virtual void ListFolder(const std::string& folder) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // The image index of a file's type icon (FileTypeIcon).
  virtual int FileTypeIcon(const std::string& path) = 0;
  // The queue's rows changed (added, removed, re-ordered, retyped).
  virtual void QueueChanged() = 0;
};

// The file dialog's filter; translated where it is used.
inline constexpr const char* kProfileFilter = TR_MARK("PublisherSession", "Publisher Profiles(*.ppl)|*.ppl");

// The publisher's profile and queue with the commands that load, save and fill them.
class PublisherSession {
 public:
  explicit PublisherSession(Prompter& prompter) : prompter_(prompter) {}
  void SetHooks(PublisherWindowHooks* hooks) { hooks_ = hooks; }
  Prompter& prompter() { return prompter_; }

  PublishProfile profile;
  PublishQueue queue;

  // Queues a file with its remote name and transfer type; false when it is queued already.
  bool QueueFile(const std::string& path);
  // Queues the paths of a profile or hand-off file that lie inside the base folder and
  // tells in one message which did not; `withIcons` asks the window for type icons.
  void QueueFiles(const std::vector<std::string>& paths, bool withIcons);

  void LoadProfile(const std::string& file);
  // The connection of the editor's base folder of profile.baseDir, in the window (a
  // locked keyring asks to be unlocked); a password the keyring did not give is told.
  void ConnectionOfBaseFolder();
  // False (and a message) when the file could not be written.
  bool SaveProfile(const std::string& file);

  // The menu commands "&Save Profile" and "&Load Profile".
  void SaveProfileCommand();
  void LoadProfileCommand();
  // Whether the main window may close (asks to save a changed profile).
  bool MayClose();

  std::string Caption() const;

 private:
  void Changed();
  Prompter& prompter_;
  PublisherWindowHooks* hooks_ = nullptr;
};
