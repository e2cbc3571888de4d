#pragma once
// Slots through which the data code reaches services that live in other parts of the game (the
// server client, the clock, sound, localisation, the lobby and the popups). Each slot is empty
// until its owner wires it; the data code tolerates an empty slot. Tests install stand-ins.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/Language.h"
#include "server/SaveRequest.h"
#include "server/ServerRequest.h"

struct GameHooks {
  // The save upload (the server client's SaveDataAll). Empty: saves are not sent.
  static inline std::function<void(SaveItemList, SaveResultCallback)> saveUploader;
  // Posts a score to the weekly ranking (the server client's UpdateWeeklyRanking, reply ignored).
  // Empty: nothing is posted.
  static inline std::function<void(const std::string&, float, std::optional<RankInfo>)> postRanking;
  // The signed-in user id (0 before sign-in or when empty).
  static inline std::function<int32_t()> uidProvider;
  // The server-corrected UTC time; empty: the system clock.
  static inline std::function<std::chrono::system_clock::time_point()> utcNow;
  // The language recommended for the device; empty: EN.
  static inline std::function<Language()> recommendedLanguage;
  // Music and effect volumes (0 or 1).
  static inline std::function<void(float)> setMusicVolume;
  static inline std::function<void(float)> setSfxVolume;
  // The lobby's red dots, refreshed right after a save is handed to the upload.
  static inline std::function<void()> updateLobbyRedDot;
  // Opens the common popup telling that the account is in use on another device; its confirm
  // button runs `onConfirm`.
  static inline std::function<void(std::function<void()> onConfirm)> showDuplicatedDevicePopup;
  // Destroys the keep-alive root and loads the title scene.
  static inline std::function<void()> restartAtTitle;
  // The app store's in-app update check.
  static inline std::function<void()> checkForUpdate;
  // The battle as the stat sums and the progress reports see it: whether the intro battle runs
  // (reports are ignored then), and whether the party's awakening is active. Empty: false.
  static inline std::function<bool()> isIntroBattle;
  static inline std::function<bool()> isAwakenActive;

  static int32_t Uid() { return uidProvider ? uidProvider() : 0; }
  static std::chrono::system_clock::time_point UtcNow() {
    return utcNow ? utcNow() : std::chrono::system_clock::now();
  }
  static bool IsIntroBattle() { return isIntroBattle && isIntroBattle(); }
  static bool IsAwakenActive() { return isAwakenActive && isAwakenActive(); }
  static Language RecommendedLanguage() {
    return recommendedLanguage ? recommendedLanguage() : Language::EN;
  }

  static void Reset() {
    saveUploader = nullptr;
    postRanking = nullptr;
    uidProvider = nullptr;
    utcNow = nullptr;
    recommendedLanguage = nullptr;
    setMusicVolume = nullptr;
    setSfxVolume = nullptr;
    updateLobbyRedDot = nullptr;
    showDuplicatedDevicePopup = nullptr;
    restartAtTitle = nullptr;
    checkForUpdate = nullptr;
    isIntroBattle = nullptr;
    isAwakenActive = nullptr;
  }
};
