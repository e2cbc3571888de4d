/*
 * Answers questions about the machine from the environment, the kernel and the firmware tables,
 * with a fixed text where the model or system name can't be read. The device id is the one value
 * that is made and stored: DeviceId checks the stored text and draws 16 random bytes when it does
 * not fit.
 */
#include "platform/DeviceInfo.h"

#include <openssl/rand.h>
#include <sys/random.h>
#include <sys/utsname.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "base/Log.h"
#include "platform/PreferenceStore.h"

namespace platform {
namespace {

std::atomic<RuntimeKind> runtimeKind{RuntimeKind::Desktop};

// getrandom may return fewer bytes than asked or be interrupted by a signal, hence the loop. If it
// fails, OpenSSL fills the whole buffer afresh.
bool RandomBytes(unsigned char* out, size_t size) {
  size_t got = 0;
  while (got < size) {
    ssize_t n = ::getrandom(out + got, size - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    got += static_cast<size_t>(n);
  }
  if (got == size) return true;
  return RAND_bytes(out, static_cast<int>(size)) == 1;
}

bool IsDeviceId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string Trim(std::string s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

std::string DeviceInfo::DeviceId(PreferenceStore& store) {
  std::string id = store.GetString(kDeviceIdKey);
  // A damaged id, even one with capital hex digits, is replaced by a new one.
  if (IsDeviceId(id)) return id;
  unsigned char bytes[16];
  // On failure nothing is stored, so a later call tries again.
  if (!RandomBytes(bytes, sizeof bytes)) {
    base::Log::Error("DeviceInfo: no random source for the device id");
    return {};
  }
  static const char* digits = "0123456789abcdef";
  id.clear();
  for (unsigned char b : bytes) {
    // High half first: byte 0xA7 gives "a7", so 16 bytes make the 32 digits IsDeviceId demands.
    id += digits[b >> 4];
    id += digits[b & 15];
  }
  store.SetString(kDeviceIdKey, id);
  return id;
}

std::string DeviceInfo::DeviceId() { return DeviceId(PreferenceStore::Current()); }

std::string DeviceInfo::AppVersion() { return TAVRIN_VERSION; }

std::string DeviceInfo::DeviceModel() {
  std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
  std::string name;
  if (in) std::getline(in, name);
  name = Trim(name);
  return name.empty() ? "Linux PC" : name;
}

std::string DeviceInfo::OperatingSystem() {
  utsname u{};
  if (::uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

LocaleCode DeviceInfo::SystemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset; the first filled one wins.
    if (value && value[0]) return LocaleCode::Parse(value);
  }
  return LocaleCode::Parse("C");
}

RuntimeKind DeviceInfo::Runtime() { return runtimeKind.load(); }

void DeviceInfo::SetRuntime(RuntimeKind kind) { runtimeKind.store(kind); }

}  // namespace platform
