// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_instance.h"

#include "tests/support/hang_guard.h"
#include "tests/support/temp_home.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QtCore/qtestsupport_core.h>
#include <QTimer>

#include <gtest/gtest.h>

TEST(SingleInstance, OneServerAnswersCommands) {
  TempHome home;
  QStringList received;
  InstanceServer server("test-channel", [&](const QByteArray& command) {
    received << QString::fromUtf8(command);
    return QByteArray(command == "activate" ? "1" : "0");
  });
  ASSERT_TRUE(server.Listen());
  InstanceServer second("test-channel", [](const QByteArray&) { return QByteArray(); });
  EXPECT_FALSE(second.Listen()) << "the name is taken while the first one lives";

  // The client blocks, so it runs in another process: this one must keep its event loop going.
  QProcess client;
  client.setProgram(QCoreApplication::applicationFilePath());
  client.setArguments({"--gtest_filter=SingleInstanceClient.*", "--gtest_also_run_disabled_tests"});
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TAMBERLY_CLIENT_COMMANDS", "activate\n/web/ä b.htm");
  client.setProcessEnvironment(env);
  client.start();
  ASSERT_TRUE(client.waitForStarted());
  QEventLoop loop;
  QObject::connect(&client, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardOutput().toStdString();
  EXPECT_EQ(received, (QStringList{"activate", "/web/ä b.htm"}));
}

TEST(SingleInstance, StaleSocketIsTakenOver) {
  TempHome home;
  home.Write("stale.socket", "");
  InstanceServer server("stale", [](const QByteArray&) { return QByteArray("ok"); });
  EXPECT_TRUE(server.Listen());
  EXPECT_FALSE(SendInstanceCommand("nobody-here", "activate", 200).has_value());
}

// A peer that takes the connection and answers a byte at a time, never a whole answer,
// must not hold the asker beyond its time limit (the editor asks the publisher so at exit).
TEST(SingleInstance, APeerThatDribblesCostsNoMoreThanTheTimeLimit) {
  HangGuard guard;
  TempHome home;
  QString socket = InstanceSocketPath("dribble");
  QProcess peer;
  peer.start("python3", {"-c",
                         "import socket, sys, time\n"
                         "s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(1)\n"
                         "c, _ = s.accept(); c.sendall(b'\\0\\0\\0\\x64')\n"
                         "for _ in range(3000): c.sendall(b'x'); time.sleep(0.02)\n",
                         socket});
  ASSERT_TRUE(peer.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 20000));
  EXPECT_EQ(SendInstanceCommand("dribble", "windows", 300), std::nullopt);
  peer.kill();
  peer.waitForFinished();
}

// Run by the test above in a second process.
TEST(SingleInstanceClient, DISABLED_SendsCommands) {
  QStringList commands = qEnvironmentVariable("TAMBERLY_CLIENT_COMMANDS").split('\n');
  if (commands.size() < 2) GTEST_SKIP();
  ASSERT_TRUE(InstanceRunning("test-channel"));
  EXPECT_EQ(SendInstanceCommand("test-channel", commands[0].toUtf8()), QByteArray("1"));
  EXPECT_EQ(SendInstanceCommand("test-channel", commands[1].toUtf8()), QByteArray("0"));
}
