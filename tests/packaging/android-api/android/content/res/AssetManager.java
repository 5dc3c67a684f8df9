package android.content.res;

import java.io.IOException;
import java.io.InputStream;

public final class AssetManager implements AutoCloseable {
  public String[] list(String path) throws IOException { throw new RuntimeException("stand-in"); }
  public InputStream open(String fileName) throws IOException { throw new RuntimeException("stand-in"); }
  public void close() { throw new RuntimeException("stand-in"); }
}
