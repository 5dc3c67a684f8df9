package com.quillora.airporttrip;

import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.Handler;
import android.os.HandlerThread;
import android.util.Log;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The game's sound. The native library calls these static methods (by these names and
 * signatures) on its GL thread, with the full paths of the unpacked sound files (AssetUnpacker).
 * Each returns at once: the work is done in order on a thread of its own, so that loading a file
 * never holds up a frame, and nothing thrown there reaches the game.
 *
 * <p>Effects play through a SoundPool. Each file is loaded once, on its first play; a play asked
 * for before its file has loaded starts when the load completes. The game numbers its effects
 * itself and this class keeps which SoundPool stream belongs to which of the game's ids, so that
 * stopEffect stops the right one (a looping effect plays until it is stopped). The music is one
 * MediaPlayer reading its file.
 *
 * <p>shutdown() releases the players and ends the thread; a later call starts afresh.
 */
public final class GameSound {
  private static final String TAG = "airport";

  private static Player player; // guarded by GameSound.class

  private GameSound() {}

  /** Plays the effect under the game's id; a looping one plays until stopped. */
  public static void playEffect(final int id, final String path, final boolean loop) {
    final Player p = player();
    p.post(() -> p.playEffect(id, path, loop));
  }

  public static void stopEffect(final int id) {
    final Player p = player();
    p.post(() -> p.stopEffect(id));
  }

  public static void stopAllEffects() {
    final Player p = player();
    p.post(p::stopAllEffects);
  }

  public static void pauseAllEffects() {
    final Player p = player();
    p.post(p::pauseAllEffects);
  }

  public static void resumeAllEffects() {
    final Player p = player();
    p.post(p::resumeAllEffects);
  }

  /** Replaces the music with the file's. */
  public static void playMusic(final String path, final boolean loop) {
    final Player p = player();
    p.post(() -> p.playMusic(path, loop));
  }

  public static void stopMusic() {
    final Player p = player();
    p.post(p::stopMusic);
  }

  public static void pauseMusic() {
    final Player p = player();
    p.post(p::pauseMusic);
  }

  public static void resumeMusic() {
    final Player p = player();
    p.post(p::resumeMusic);
  }

  /** Stops everything and releases the players; the sound thread ends when it is done. */
  public static void shutdown() {
    final Player p;
    synchronized (GameSound.class) {
      p = player;
      player = null;
    }
    if (p != null) {
      p.post(p::release);
      p.quit();
    }
  }

  private static synchronized Player player() {
    if (player == null) {
      player = new Player();
    }
    return player;
  }

  /** A play waiting for its file to load, or for the effects to be resumed. */
  private static final class Pending {
    final int id;
    final int sound;
    final boolean loop;

    Pending(int id, int sound, boolean loop) {
      this.id = id;
      this.sound = sound;
      this.loop = loop;
    }
  }

  /**
   * The players and what they play. Apart from post() and quit(), everything here runs on the
   * player's own thread, so none of it needs a lock.
   */
  private static final class Player {
    private static final int MAX_STREAMS = 8;
    // How many played-once effects stopEffect can still find (they end by themselves and
    // SoundPool does not say when).
    private static final int KEPT_ONCE = 32;

    private final HandlerThread thread;
    private final Handler handler;

    private SoundPool pool;
    // File path -> SoundPool sound id, loaded or loading.
    private final Map<String, Integer> sounds = new HashMap<>();
    private final Set<Integer> loaded = new HashSet<>();
    private final Set<Integer> broken = new HashSet<>();
    // Sound id -> the plays waiting for it to load.
    private final Map<Integer, List<Pending>> loading = new HashMap<>();
    // Looping plays asked for while the effects were paused; they start on resume.
    private final List<Pending> deferred = new ArrayList<>();
    // The game's id -> SoundPool stream id.
    private final Map<Integer, Integer> loops = new HashMap<>();
    // The same for the latest played-once effects, oldest first.
    private final LinkedHashMap<Integer, Integer> onces = new LinkedHashMap<>();
    private boolean effectsPaused;

    private MediaPlayer music;
    private boolean musicPaused;

    Player() {
      thread = new HandlerThread("game-sound");
      thread.start();
      handler = new Handler(thread.getLooper());
    }

    void post(final Runnable work) {
      handler.post(
          () -> {
            try {
              work.run();
            } catch (RuntimeException e) {
              // An uncaught exception on this thread would end the app.
              Log.w(TAG, "a sound call failed", e);
            }
          });
    }

    /** Ends the thread once the work already posted is done. */
    void quit() {
      thread.quitSafely();
    }

    // --- effects --------------------------------------------------------------------------

    private SoundPool pool() {
      if (pool == null) {
        // Made on this thread, so that the load callbacks come here too.
        pool =
            new SoundPool.Builder()
                .setMaxStreams(MAX_STREAMS)
                .setAudioAttributes(
                    new AudioAttributes.Builder()
                        .setUsage(AudioAttributes.USAGE_GAME)
                        .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                        .build())
                .build();
        pool.setOnLoadCompleteListener((soundPool, sound, status) -> loadDone(sound, status));
      }
      return pool;
    }

    void playEffect(int id, String path, boolean loop) {
      if (path == null) {
        return;
      }
      final Integer known = sounds.get(path);
      if (known == null) {
        final int sound = pool().load(path, 1);
        if (sound == 0) {
          Log.w(TAG, "cannot load the sound " + path);
          return;
        }
        sounds.put(path, sound);
        final List<Pending> waiting = new ArrayList<>();
        waiting.add(new Pending(id, sound, loop));
        loading.put(sound, waiting);
        return;
      }
      final int sound = known;
      if (broken.contains(sound)) {
        return;
      }
      final Pending play = new Pending(id, sound, loop);
      if (!loaded.contains(sound)) {
        final List<Pending> waiting = loading.get(sound);
        if (waiting != null) {
          waiting.add(play);
        }
        return;
      }
      start(play);
    }

    private void loadDone(int sound, int status) {
      final List<Pending> waiting = loading.remove(sound);
      if (status != 0) {
        broken.add(sound);
        Log.w(TAG, "a sound file could not be loaded (status " + status + "); it plays silently");
        return;
      }
      loaded.add(sound);
      if (waiting != null) {
        for (Pending play : waiting) {
          start(play);
        }
      }
    }

    /**
     * Starts a play of a loaded sound. While the effects are paused (the app in the background) a
     * looping play waits for the resume and a played-once one is dropped.
     */
    private void start(Pending play) {
      if (pool == null) {
        return;
      }
      if (effectsPaused) {
        if (play.loop) {
          deferred.add(play);
        }
        return;
      }
      // A looping effect outranks the short ones when all streams are busy.
      final int stream = pool.play(play.sound, 1f, 1f, play.loop ? 1 : 0, play.loop ? -1 : 0, 1f);
      if (stream == 0) {
        return;
      }
      if (play.loop) {
        loops.put(play.id, stream);
      } else {
        onces.put(play.id, stream);
        if (onces.size() > KEPT_ONCE) {
          final Iterator<Integer> oldest = onces.keySet().iterator();
          oldest.next();
          oldest.remove();
        }
      }
    }

    void stopEffect(int id) {
      Integer stream = loops.remove(id);
      if (stream == null) {
        stream = onces.remove(id);
      }
      if (stream != null && pool != null) {
        pool.stop(stream);
      }
      // A play that has not started yet must not start later.
      for (List<Pending> waiting : loading.values()) {
        removeId(waiting, id);
      }
      removeId(deferred, id);
    }

    private static void removeId(List<Pending> plays, int id) {
      for (Iterator<Pending> it = plays.iterator(); it.hasNext(); ) {
        if (it.next().id == id) {
          it.remove();
        }
      }
    }

    void stopAllEffects() {
      if (pool != null) {
        for (int stream : loops.values()) {
          pool.stop(stream);
        }
        for (int stream : onces.values()) {
          pool.stop(stream);
        }
      }
      loops.clear();
      onces.clear();
      for (List<Pending> waiting : loading.values()) {
        waiting.clear();
      }
      deferred.clear();
    }

    void pauseAllEffects() {
      effectsPaused = true;
      if (pool != null) {
        pool.autoPause();
      }
    }

    void resumeAllEffects() {
      if (!effectsPaused) {
        return;
      }
      effectsPaused = false;
      if (pool != null) {
        pool.autoResume();
      }
      final List<Pending> waiting = new ArrayList<>(deferred);
      deferred.clear();
      for (Pending play : waiting) {
        start(play);
      }
    }

    // --- music ----------------------------------------------------------------------------

    void playMusic(String path, boolean loop) {
      stopMusic();
      if (path == null) {
        return;
      }
      final MediaPlayer next = new MediaPlayer();
      try {
        next.setAudioAttributes(
            new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                .build());
        next.setDataSource(path);
        next.setLooping(loop);
        next.setOnErrorListener(
            (failed, what, extra) -> {
              Log.w(TAG, "the music stopped with error " + what + "/" + extra);
              if (failed == music) {
                music = null;
                musicPaused = false;
              }
              failed.release();
              return true;
            });
        next.prepare();
        next.start();
      } catch (IOException | RuntimeException e) {
        Log.w(TAG, "cannot play the music " + path, e);
        next.release();
        return;
      }
      music = next;
      musicPaused = false;
    }

    void stopMusic() {
      if (music != null) {
        try {
          music.stop();
        } catch (IllegalStateException e) {
          // Already stopped or failed: releasing it is all that is left.
        }
        music.release();
        music = null;
      }
      musicPaused = false;
    }

    void pauseMusic() {
      if (music != null && music.isPlaying()) {
        music.pause();
        musicPaused = true;
      }
    }

    void resumeMusic() {
      if (music != null && musicPaused) {
        music.start();
        musicPaused = false;
      }
    }

    // --- the end --------------------------------------------------------------------------

    void release() {
      stopMusic();
      stopAllEffects();
      if (pool != null) {
        pool.release();
        pool = null;
      }
      sounds.clear();
      loaded.clear();
      broken.clear();
      loading.clear();
    }
  }
}
