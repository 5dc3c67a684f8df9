package com.quillora.wrapper;

import airporttest.BridgeLog;

/**
 * An older Java part: some methods are missing, one takes the wrong argument and one is not
 * static. Only logEvent, showRate and openOtherApps are what the game looks for.
 */
public final class CreativeWrapper {
  private CreativeWrapper() {}

  public static void logEvent(String eventName) {
    BridgeLog.record("logEvent", eventName);
  }

  public static void showRate() {
    BridgeLog.record("showRate", null);
  }

  public static void openOtherApps(String androidPackage) {
    BridgeLog.record("openOtherApps", androidPackage);
  }

  /** Not the game's "()V". */
  public static void showMail(String address) {
    BridgeLog.record("showMail", address);
  }

  /** Not static. */
  public void showWebsite() {
    BridgeLog.record("showWebsite", null);
  }

  /** Not the game's "(Ljava/lang/String;)V". */
  public static void showUrl() {
    BridgeLog.record("showUrl", null);
  }
}
