package android.media;

public class SoundPool {
  public interface OnLoadCompleteListener {
    void onLoadComplete(SoundPool soundPool, int sampleId, int status);
  }

  public static class Builder {
    public Builder() { throw new RuntimeException("stand-in"); }
    public Builder setMaxStreams(int maxStreams) { throw new RuntimeException("stand-in"); }
    public Builder setAudioAttributes(AudioAttributes attributes) { throw new RuntimeException("stand-in"); }
    public SoundPool build() { throw new RuntimeException("stand-in"); }
  }

  public int load(String path, int priority) { throw new RuntimeException("stand-in"); }
  public final int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) { throw new RuntimeException("stand-in"); }
  public final void stop(int streamID) { throw new RuntimeException("stand-in"); }
  public final void pause(int streamID) { throw new RuntimeException("stand-in"); }
  public final void resume(int streamID) { throw new RuntimeException("stand-in"); }
  public final void autoPause() { throw new RuntimeException("stand-in"); }
  public final void autoResume() { throw new RuntimeException("stand-in"); }
  public final boolean unload(int soundID) { throw new RuntimeException("stand-in"); }
  public final void release() { throw new RuntimeException("stand-in"); }
  public void setOnLoadCompleteListener(OnLoadCompleteListener listener) { throw new RuntimeException("stand-in"); }
}
