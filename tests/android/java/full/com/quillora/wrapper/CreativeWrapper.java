package com.quillora.wrapper;

import airporttest.BridgeLog;

/** The test's Java part with every method the game calls; each records its call. */
public final class CreativeWrapper {
  private CreativeWrapper() {}

  public static void logEvent(String eventName) {
    BridgeLog.record("logEvent", eventName);
  }

  public static void showRate() {
    BridgeLog.record("showRate", null);
  }

  public static void showMail() {
    BridgeLog.record("showMail", null);
  }

  public static void showMore() {
    BridgeLog.record("showMore", null);
  }

  public static void showFacebook() {
    BridgeLog.record("showFacebook", null);
  }

  public static void showTwitter() {
    BridgeLog.record("showTwitter", null);
  }

  public static void showWebsite() {
    BridgeLog.record("showWebsite", null);
  }

  public static void showUrl(String url) {
    BridgeLog.record("showUrl", url);
  }

  public static void openOtherApps(String androidPackage) {
    BridgeLog.record("openOtherApps", androidPackage);
  }
}
