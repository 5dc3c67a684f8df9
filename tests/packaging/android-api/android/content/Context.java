package android.content;

import android.content.pm.ApplicationInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import java.io.File;

public abstract class Context {
  public static final String SENSOR_SERVICE = "sensor";
  public static final String AUDIO_SERVICE = "audio";

  public abstract AssetManager getAssets();
  public abstract PackageManager getPackageManager();
  public abstract String getPackageName();
  public abstract File getFilesDir();
  public abstract File getExternalFilesDir(String type);
  public abstract ApplicationInfo getApplicationInfo();
  public abstract Context getApplicationContext();
  public abstract Object getSystemService(String name);
  public abstract void startActivity(Intent intent);

  public final String getString(int resId) { throw new RuntimeException("stand-in"); }
  public final String getString(int resId, Object... formatArgs) { throw new RuntimeException("stand-in"); }
}
