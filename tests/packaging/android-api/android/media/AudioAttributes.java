package android.media;

public final class AudioAttributes {
  public static final int USAGE_GAME = 14;
  public static final int CONTENT_TYPE_MUSIC = 2;
  public static final int CONTENT_TYPE_SONIFICATION = 4;

  public static class Builder {
    public Builder() { throw new RuntimeException("stand-in"); }
    public Builder setUsage(int usage) { throw new RuntimeException("stand-in"); }
    public Builder setContentType(int contentType) { throw new RuntimeException("stand-in"); }
    public AudioAttributes build() { throw new RuntimeException("stand-in"); }
  }
}
