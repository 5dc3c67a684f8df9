package android.os;

public class HandlerThread extends Thread {
  public HandlerThread(String name) { throw new RuntimeException("stand-in"); }
  public Looper getLooper() { throw new RuntimeException("stand-in"); }
  public boolean quit() { throw new RuntimeException("stand-in"); }
  public boolean quitSafely() { throw new RuntimeException("stand-in"); }
}
