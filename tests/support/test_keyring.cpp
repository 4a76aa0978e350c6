// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/test_keyring.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs a private D-Bus session bus and, when asked, a gnome-keyring-daemon on it, as child
// processes whose home and XDG folders lie in one temporary folder. The constructor goes step by
// step, since the keyring needs the bus's address in its environment; a step that fails leaves
// why_ set and running_ false. Password, Keep, Lock and ServiceRunning then send secret-tool or
// dbus-send to that bus through Tool and go by the exit code. Keep and Password must name the same
// schema and attributes, or a stored password is not found again.
constexpr const char* kSchema = "org.emberfold.Tamberly.Site";

bool Executable(const char* path) { return ::access(path, X_OK) == 0; }

}  // namespace

TestKeyring::TestKeyring(bool withKeyring) {
  for (const char* program : {"/usr/bin/dbus-daemon", "/usr/bin/gnome-keyring-daemon", "/usr/bin/dbus-send",
                              "/usr/bin/secret-tool"})
    if (!Executable(program)) {
      why_ = std::string(program) + " is not installed (Debian's dbus, gnome-keyring, libsecret-tools)";
      return;
    }
  std::string pattern = (fs::temp_directory_path() / "tamberly-keyring-XXXXXX").string();
  folder_ = ::mkdtemp(pattern.data());
  for (const char* sub : {"home", "data", "config", "runtime"}) fs::create_directories(folder_ + "/" + sub);
  // The XDG rules ask for a runtime folder that its owner alone can enter; create_directories
  // would leave the rights to the umask.
  fs::permissions(folder_ + "/runtime", fs::perms::owner_all);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", QString::fromStdString(folder_ + "/home"));
  env.insert("XDG_DATA_HOME", QString::fromStdString(folder_ + "/data"));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(folder_ + "/config"));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder_ + "/runtime"));
  // Without a display the daemons cannot put a window on the desktop of whoever runs the tests.
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");

  bus_ = std::make_unique<QProcess>();
  bus_->setProcessEnvironment(env);
  bus_->start("/usr/bin/dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                       QString::fromStdString("--address=unix:path=" + folder_ + "/bus")});
  std::string said;
  // The address may come in pieces, so reading goes on to the line end. The ten seconds count for
  // each wait, not for all of them together.
  while (said.find('\n') == std::string::npos && bus_->waitForReadyRead(10000))
    said += bus_->readAllStandardOutput().toStdString();
  if (said.find('\n') == std::string::npos) {
    why_ = "dbus-daemon did not start: " + bus_->readAllStandardError().toStdString();
    return;
  }
  address_ = said.substr(0, said.find('\n'));
  // Has to be read before the variable is replaced below; it stays without a value when none was
  // set, and the destructor then unsets the variable.
  if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) oldAddress_ = old;

  env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(address_));
  if (!withKeyring) {
    running_ = true;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    return;
  }
  keyring_ = std::make_unique<QProcess>();
  keyring_->setProcessEnvironment(env);
  keyring_->start("/usr/bin/gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
  if (!keyring_->waitForStarted(10000)) {
    why_ = "gnome-keyring-daemon did not start";
    return;
  }
  // --unlock reads the login keyring's password from its input, up to the end.
  keyring_->write("test keyring password");
  keyring_->waitForBytesWritten(5000);
  keyring_->closeWriteChannel();
  // A started process need not have its bus name yet, so the bus is asked up to 100 times with 100
  // ms after each miss: about ten seconds, plus the time the questions take.
  for (int tries = 0; tries < 100 && !running_; ++tries) {
    running_ = ServiceRunning();
    if (!running_) {
      if (keyring_->state() == QProcess::NotRunning) break;
      QThread::msleep(100);
    }
  }
  if (!running_) {
    why_ = "gnome-keyring-daemon did not take the Secret Service's name: " +
           keyring_->readAllStandardError().toStdString();
    return;
  }
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

TestKeyring::~TestKeyring() {
  // running_ turns true only on the paths that also replace the variable, so after a failed start
  // the environment is left as it was.
  if (running_) {
    if (oldAddress_) ::setenv("DBUS_SESSION_BUS_ADDRESS", oldAddress_->c_str(), 1);
    else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  // The keyring goes first, while the bus it is connected to still runs. Either pointer is null
  // when the constructor left before making that process.
  for (QProcess* p : {keyring_.get(), bus_.get()}) {
    if (!p || p->state() == QProcess::NotRunning) continue;
    p->terminate();
    if (!p->waitForFinished(5000)) {
      p->kill();
      p->waitForFinished(3000);
    }
  }
  std::error_code ec;
  // The folder's name is still empty when a program was found missing, and there is nothing to
  // remove.
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

std::string TestKeyring::Tool(const std::string& program, const std::vector<std::string>& args,
                              const std::string& input, int* exitCode) const {
  // The bus address is set here explicitly because ServiceRunning comes through here during
  // construction, before this process's own variable names the private bus.
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(address_));
  p.setProcessEnvironment(env);
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  p.start(QString::fromStdString(program), list);
  p.write(input.data(), static_cast<qint64>(input.size()));
  // Ends the program's input: secret-tool store reads the password from there and would otherwise
  // wait for more.
  p.closeWriteChannel();
  // A program that cannot start, crashes or takes over 30 seconds gives -1, which no caller
  // mistakes for success.
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    *exitCode = -1;
    return {};
  }
  *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return p.readAllStandardOutput().toStdString();
}

std::optional<std::string> TestKeyring::Password(const std::string& address, const std::string& user) const {
  int code = -1;
  std::string out = Tool("/usr/bin/secret-tool",
                         {"lookup", "xdg:schema", kSchema, "address", address, "user", user}, "", &code);
  // The exit code tells a missing entry from an empty password: the latter comes back as an empty
  // string.
  if (code != 0) return std::nullopt;
  return out;
}

bool TestKeyring::Keep(const std::string& address, const std::string& user, const std::string& password) const {
  int code = -1;
  Tool("/usr/bin/secret-tool",
       {"store", "--label=Tamberly site password", "xdg:schema", kSchema, "address", address, "user", user}, password,
       &code);
  return code == 0;
}

bool TestKeyring::ServiceRunning() const {
  int code = -1;
  // The question goes to the bus itself, not to the Secret Service, so asking does not start a
  // keyring by activation.
  std::string reply = Tool("/usr/bin/dbus-send",
                           {"--bus=" + address_, "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"},
                           "", &code);
  return code == 0 && reply.find("boolean true") != std::string::npos;
}

bool TestKeyring::Lock() const {
  int code = -1;
  Tool("/usr/bin/dbus-send",
       {"--bus=" + address_, "--print-reply", "--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
        "org.freedesktop.Secret.Service.Lock", "array:objpath:/org/freedesktop/secrets/collection/login"},
       "", &code);
  // True means that the call was answered; the content of the reply is not looked at.
  return code == 0;
}
