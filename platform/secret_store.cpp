// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/secret_store.h"

#include <libsecret/secret.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

// Milliseconds. Connecting and asking whether a keyring runs: a bus that is there answers
// at once, so a short wait is the whole cost of a stuck one.
constexpr int kConnectMs = 1500;
// An answer that needs no person.
constexpr int kAnswerMs = 10000;
// An answer that may wait for the desktop's unlock prompt, and so for the user.
constexpr int kPromptMs = 180000;
// How often a waiting call lets the caller's pump run.
constexpr int kPumpMs = 50;

const SecretSchema* SiteSchema() {
  static const SecretSchema schema = {"org.emberfold.Tamberly.Site",
                                      SECRET_SCHEMA_NONE,
                                      {{"address", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// Where GLib would find the session bus, leaving out its last resort, which starts a bus
// of its own (dbus-launch) and with it whatever D-Bus activation brings.
bool SessionBusKnown() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat st {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

std::string NoBus() {
  return "there is no session bus (DBUS_SESSION_BUS_ADDRESS is not set). A run from cron reaches the keyring of the "
         "desktop you are logged in to when its line sets DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/" +
         std::to_string(::getuid()) + "/bus";
}

void Finished(GObject*, GAsyncResult* result, gpointer slot) {
  *static_cast<GAsyncResult**>(slot) = G_ASYNC_RESULT(g_object_ref(result));
}

std::string ErrorText(GError* error) {
  std::string text = error ? error->message : "no reason given";
  if (error) g_error_free(error);
  return text;
}

GHashTable* AttributesOf(const KeyringLogin& login) {
  return secret_attributes_build(SiteSchema(), "address", login.address.c_str(), "user", login.user.c_str(), nullptr);
}

}  // namespace

// One conversation with the keyring: in the keyring's main context (so that nothing else
// of the program runs meanwhile, and the program's own loop is never entered), with a
// deadline for each step, and the connection and service it found.
struct SecretServiceKeyring::Call {
  Call(GMainContext* own, const WaitPump& waitPump) : pump(waitPump), context(own) {
    g_main_context_push_thread_default(context);
  }
  ~Call() {
    if (service) g_object_unref(service);
    if (bus) g_object_unref(bus);
    g_main_context_pop_thread_default(context);
    g_object_unref(cancellable);
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  // Starts one asynchronous step (`start` gets the callback's slot) and waits for its
  // result; past `ms` the step is cancelled, and its result, an error, still awaited.
  template <class Start>
  GAsyncResult* Run(int ms, Start start) {
    GAsyncResult* result = nullptr;
    start(&result);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    GSource* tick = g_timeout_source_new(kPumpMs);
    g_source_set_callback(tick, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
    g_source_attach(tick, context);
    while (!result) {
      g_main_context_iteration(context, TRUE);
      if (!result && !timedOut && std::chrono::steady_clock::now() > deadline) {
        timedOut = true;
        g_cancellable_cancel(cancellable);
      }
      if (pump) pump();
    }
    g_source_destroy(tick);
    g_source_unref(tick);
    return result;
  }

  // Run, then `finish` takes the result (and sets `error` when it made nothing).
  template <class Start, class Finish>
  auto Step(int ms, Start start, Finish finish, GError** error) {
    GAsyncResult* result = Run(ms, start);
    auto made = finish(result, error);
    g_object_unref(result);
    return made;
  }

  const WaitPump& pump;
  GMainContext* context;
  GCancellable* cancellable = g_cancellable_new();
  GDBusConnection* bus = nullptr;
  SecretService* service = nullptr;
  bool timedOut = false;
};

// The service's own signals go to the context it was made in, and are taken at the next call.
SecretServiceKeyring::SecretServiceKeyring() : context_(g_main_context_new()) {}
SecretServiceKeyring::~SecretServiceKeyring() { g_main_context_unref(context_); }

bool SecretServiceKeyring::Failed(const Call& call, const std::string& who, GError* error) {
  trouble_ = call.timedOut ? who + " did not answer in time" : who + " does not answer (" + ErrorText(error) + ")";
  return false;
}

bool SecretServiceKeyring::Open(Call& call) {
  if (!SessionBusKnown()) {
    trouble_ = NoBus();
    return false;
  }
  GError* error = nullptr;
  call.bus = call.Step(
      kConnectMs, [&](GAsyncResult** slot) { g_bus_get(G_BUS_TYPE_SESSION, call.cancellable, Finished, slot); },
      [](GAsyncResult* result, GError** e) { return g_bus_get_finish(result, e); }, &error);
  if (!call.bus) return Failed(call, "the session bus", error);
  // GLib ends a program whose session bus goes away; here the bus is only a way to the
  // keyring, and the editor must outlive it.
  g_dbus_connection_set_exit_on_close(call.bus, FALSE);
  // Asked without D-Bus activation: a keyring that is not running stays so.
  GVariant* reply = call.Step(
      kConnectMs,
      [&](GAsyncResult** slot) {
        g_dbus_connection_call(call.bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
                               G_DBUS_CALL_FLAGS_NONE, kConnectMs, call.cancellable, Finished, slot);
      },
      [&](GAsyncResult* result, GError** e) { return g_dbus_connection_call_finish(call.bus, result, e); }, &error);
  if (!reply) return Failed(call, "the session bus", error);
  gboolean running = FALSE;
  g_variant_get(reply, "(b)", &running);
  g_variant_unref(reply);
  if (!running) {
    trouble_ = "no keyring is running on the session bus";
    return false;
  }
  call.service = call.Step(
      kConnectMs + kAnswerMs,
      [&](GAsyncResult** slot) { secret_service_get(SECRET_SERVICE_OPEN_SESSION, call.cancellable, Finished, slot); },
      [](GAsyncResult* result, GError** e) { return secret_service_get_finish(result, e); }, &error);
  if (!call.service) return Failed(call, "the keyring", error);
  trouble_.clear();
  return true;
}

bool SecretServiceKeyring::Reachable() {
  static const WaitPump none;
  Call call(context_, none);
  return Open(call);
}

KeyringAnswer SecretServiceKeyring::Lookup(const KeyringLogin& login, bool mayAsk, std::string& password,
                                           const WaitPump& pump) {
  password.clear();
  Call call(context_, pump);
  if (!Open(call)) return KeyringAnswer::Unreachable;
  GHashTable* attributes = AttributesOf(login);
  auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_LOAD_SECRETS | (mayAsk ? SECRET_SEARCH_UNLOCK : 0));
  GError* error = nullptr;
  GList* items = call.Step(
      mayAsk ? kPromptMs : kAnswerMs,
      [&](GAsyncResult** slot) {
        secret_service_search(call.service, SiteSchema(), attributes, flags, call.cancellable, Finished, slot);
      },
      [&](GAsyncResult* result, GError** e) { return secret_service_search_finish(call.service, result, e); }, &error);
  g_hash_table_unref(attributes);
  if (error) {
    Failed(call, "the keyring", error);
    return KeyringAnswer::Unreachable;
  }
  KeyringAnswer answer = KeyringAnswer::Missing;
  if (items) {
    auto* item = static_cast<SecretItem*>(items->data);
    SecretValue* value = secret_item_get_locked(item) ? nullptr : secret_item_get_secret(item);
    if (value) {
      gsize length = 0;
      const gchar* bytes = secret_value_get(value, &length);
      password.assign(bytes, length);
      secret_value_unref(value);
      answer = KeyringAnswer::Found;
    } else {
      answer = KeyringAnswer::Locked;
    }
  }
  g_list_free_full(items, g_object_unref);
  return answer;
}

bool SecretServiceKeyring::Keep(const KeyringLogin& login, const std::string& password, const WaitPump& pump) {
  Call call(context_, pump);
  if (!Open(call)) return false;
  GHashTable* attributes = AttributesOf(login);
  SecretValue* value = secret_value_new(password.data(), static_cast<gssize>(password.size()), "text/plain");
  const std::string label = "Tamberly site password for " + login.user + " on " + login.address;
  GError* error = nullptr;
  bool kept = call.Step(
      kPromptMs,
      [&](GAsyncResult** slot) {
        secret_service_store(call.service, SiteSchema(), attributes, SECRET_COLLECTION_DEFAULT, label.c_str(), value,
                             call.cancellable, Finished, slot);
      },
      [&](GAsyncResult* result, GError** e) { return secret_service_store_finish(call.service, result, e); }, &error);
  g_hash_table_unref(attributes);
  secret_value_unref(value);
  return kept || Failed(call, "the keyring", error);
}

Keyring& DesktopKeyring() {
  static SecretServiceKeyring keyring;
  return keyring;
}
