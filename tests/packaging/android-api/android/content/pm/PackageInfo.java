package android.content.pm;

public class PackageInfo {
  public String packageName;
  public long firstInstallTime;
  public long lastUpdateTime;
  public int versionCode;
  public String versionName;
}
