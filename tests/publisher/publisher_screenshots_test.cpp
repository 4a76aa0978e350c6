// SPDX-License-Identifier: GPL-3.0-or-later
// Saves pictures of the publisher's windows into $TAMBERLY_SHOTS, else the build's
// "screenshots" folder, so anyone can see what the user sees.
#include "platform/ftp_client.h"
#include "publisher/file_properties_dialog.h"
#include "publisher/publish_window.h"
#include "publisher/upload_window.h"
#include "shared/prompter.h"
#include "tests/support/shot_site.h"
#include "tests/support/temp_home.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The ASSERT in here leaves only this function. The test goes on to its next picture, though it
// still counts as failed.
void Save(QWidget* widget, const QString& name) {
  QString folder = qEnvironmentVariable("TAMBERLY_SHOTS");
  if (folder.isEmpty()) folder = QStringLiteral(TAMBERLY_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  // The window is shown and its pending events are run before the grab, so the picture has the
  // final layout.
  widget->show();
  QApplication::processEvents();
  ASSERT_TRUE(widget->grab().save(folder + "/" + name + ".png")) << name.toStdString();
}

}  // namespace

TEST(PublisherScreenshots, MainProgressAndProperties) {
  TempHome home;
  ShotSite site(home);
  for (const char* f : {"index.htm", "about.htm", "css/site.css", "img/logo.gif", "img/photo.jpg"})
    site.Write(f, "x");
  ScriptedPrompter prompter;
  PublisherSession session{prompter};
  session.profile.SetBaseDir(site.path());
  session.profile.host = "ftp.example.org";
  session.profile.altDir = "public_html";
  PublishWindow window(session, false);
  window.resize(640, 480);
  window.ListFolder(site.path());
  window.AddHtmlFiles();
  Save(&window, "publisher");

  // front() below needs at least one entry, so an empty queue has to stop the test here.
  ASSERT_FALSE(session.queue.Entries().empty());
  FilePropertiesDialog properties(session.profile, session.queue.Entries().front(), &window);
  Save(&properties, "publisher-file-properties");
  // Hidden so that the dialog does not stay open over the window during the next picture.
  properties.hide();

  FtpConnection ftp;
  UploadWindow upload(session, ftp, &window);
  // No upload runs: the connection is never opened, and the lines and the bar are set by hand, so
  // the picture does not depend on a server.
  upload.SetStatus("Sending file 2 of 5..");
  upload.SetLocalLine("Local: " + site.File("about.htm"));
  upload.SetRemoteLine("Remote: public_html/about.htm");
  upload.SetProgress(40);
  Save(&upload, "publisher-uploading");
}
