/*
 * Forwards the static preference calls to one current PrefsStore held by Current(). Open and Close
 * swap that store, and every other call reaches it through Store(), so callers need no store of
 * their own. Nothing here locks around the swap.
 */
#include "engine/platform/prefs.h"

#include <memory>

namespace hc {
namespace {

// A function-local static is built on first use, so preferences work even during other static
// initialization.
std::unique_ptr<PrefsStore>& Current() {
  static std::unique_ptr<PrefsStore> store = std::make_unique<PrefsStore>();
  return store;
}

}  // namespace

// Destroys the current store, so a reference obtained from Store() must not be kept across this
// call or Close.
void Prefs::Open(const std::filesystem::path& file) {
  // The old store flushes as it goes, before the new one reads the file it may share.
  Current().reset();
  Current() = std::make_unique<PrefsStore>(file);
}

void Prefs::Close() {
  Current().reset();
  Current() = std::make_unique<PrefsStore>();
}

PrefsStore& Prefs::Store() { return *Current(); }

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

void Prefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }

void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

void Prefs::DeleteAll() { Store().DeleteAll(); }

Status Prefs::Flush() { return Store().Flush(); }

}  // namespace hc
