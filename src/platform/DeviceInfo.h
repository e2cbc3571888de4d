#pragma once
// Facts about the device the game runs on.
#include <string>

#include "platform/LocaleCode.h"

namespace platform {

class PreferenceStore;

enum class RuntimeKind { Desktop, Editor };

class DeviceInfo {
 public:
  static constexpr const char* kDeviceIdKey = "platform.deviceId";

  // A random id made once from the operating system's cryptographic source (32 lower-case hex
  // digits) and kept in the preference store, so it stays the same from run to run.
  static std::string DeviceId(PreferenceStore& store);
  static std::string DeviceId();  // on PreferenceStore::Current()

  // The application's version text, e.g. "1.0.0".
  static std::string AppVersion();
  // The machine's product name from the firmware tables, else "Linux PC".
  static std::string DeviceModel();
  // Kernel name, release and machine, e.g. "Linux 6.1.0-18-amd64 x86_64".
  static std::string OperatingSystem();
  // The locale of the user interface: LC_ALL, else LC_MESSAGES, else LANG.
  static LocaleCode SystemLanguage();
  static bool IsIPhone() { return false; }

  // Desktop in play; tests set Editor.
  static RuntimeKind Runtime();
  static void SetRuntime(RuntimeKind kind);
};

}  // namespace platform
