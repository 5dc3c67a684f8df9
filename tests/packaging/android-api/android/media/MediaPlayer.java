package android.media;

import java.io.IOException;

public class MediaPlayer {
  public interface OnErrorListener {
    boolean onError(MediaPlayer mp, int what, int extra);
  }

  public interface OnCompletionListener {
    void onCompletion(MediaPlayer mp);
  }

  public MediaPlayer() { throw new RuntimeException("stand-in"); }
  public void setAudioAttributes(AudioAttributes attributes) { throw new RuntimeException("stand-in"); }
  public void setDataSource(String path) throws IOException { throw new RuntimeException("stand-in"); }
  public void setLooping(boolean looping) { throw new RuntimeException("stand-in"); }
  public void setOnErrorListener(OnErrorListener listener) { throw new RuntimeException("stand-in"); }
  public void setOnCompletionListener(OnCompletionListener listener) { throw new RuntimeException("stand-in"); }
  public void prepare() throws IOException { throw new RuntimeException("stand-in"); }
  public void start() { throw new RuntimeException("stand-in"); }
  public void pause() { throw new RuntimeException("stand-in"); }
  public void stop() { throw new RuntimeException("stand-in"); }
  public void reset() { throw new RuntimeException("stand-in"); }
  public void release() { throw new RuntimeException("stand-in"); }
  public boolean isPlaying() { throw new RuntimeException("stand-in"); }
}
