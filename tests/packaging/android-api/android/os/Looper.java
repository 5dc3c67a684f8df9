package android.os;

public final class Looper {
  public static Looper getMainLooper() { throw new RuntimeException("stand-in"); }
  public static Looper myLooper() { throw new RuntimeException("stand-in"); }
}
