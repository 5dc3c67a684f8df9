// The maker's other apps, shown by the more-apps list and the menu's rotating icon.
#pragma once

class MoreAppsVar {
public:
  MoreAppsVar() = delete;

  static constexpr int totalMoreApps = 9;
  static const char* const title1[totalMoreApps];
  static const char* const title2[totalMoreApps];
  // Android package identifier of each app; also the base name of its icon "gfx/MoreApps/%s.png".
  static const char* const androidPackage[totalMoreApps];
  static const char* const iosPackage[totalMoreApps];
};
