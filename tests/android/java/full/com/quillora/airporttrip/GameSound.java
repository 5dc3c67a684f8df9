package com.quillora.airporttrip;

import airporttest.SoundLog;

/** The test's sound part with every method the game calls; each records its call. */
public final class GameSound {
  private GameSound() {}

  public static void playEffect(int id, String path, boolean loop) {
    SoundLog.record("playEffect", Integer.toString(id), path, Boolean.toString(loop));
  }

  public static void stopEffect(int id) {
    SoundLog.record("stopEffect", Integer.toString(id), null, null);
  }

  public static void stopAllEffects() {
    SoundLog.record("stopAllEffects", null, null, null);
  }

  public static void pauseAllEffects() {
    SoundLog.record("pauseAllEffects", null, null, null);
  }

  public static void resumeAllEffects() {
    SoundLog.record("resumeAllEffects", null, null, null);
  }

  public static void playMusic(String path, boolean loop) {
    SoundLog.record("playMusic", null, path, Boolean.toString(loop));
  }

  public static void stopMusic() {
    SoundLog.record("stopMusic", null, null, null);
  }

  public static void pauseMusic() {
    SoundLog.record("pauseMusic", null, null, null);
  }

  public static void resumeMusic() {
    SoundLog.record("resumeMusic", null, null, null);
  }

  public static void shutdown() {
    SoundLog.record("shutdown", null, null, null);
  }
}
