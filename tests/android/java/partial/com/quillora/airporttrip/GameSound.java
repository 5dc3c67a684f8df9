package com.quillora.airporttrip;

import airporttest.SoundLog;

/**
 * The test's sound part lacking some methods: playEffect and stopEffect only with other
 * signatures, no pause or resume at all. The music calls record as in the full one.
 */
public final class GameSound {
  private GameSound() {}

  public static void playEffect(String path) {
    SoundLog.record("playEffect(String)", null, path, null);
  }

  public static int stopEffect(int id) {
    SoundLog.record("stopEffect(int)int", Integer.toString(id), null, null);
    return 0;
  }

  public static void stopAllEffects() {
    SoundLog.record("stopAllEffects", null, null, null);
  }

  public static void playMusic(String path, boolean loop) {
    SoundLog.record("playMusic", null, path, Boolean.toString(loop));
  }

  public static void stopMusic() {
    SoundLog.record("stopMusic", null, null, null);
  }

  public static void shutdown() {
    SoundLog.record("shutdown", null, null, null);
  }
}
