package android.content;

import android.net.Uri;

public class Intent {
  public static final String ACTION_VIEW = "android.intent.action.VIEW";
  public static final String ACTION_SENDTO = "android.intent.action.SENDTO";
  public static final String EXTRA_EMAIL = "android.intent.extra.EMAIL";
  public static final String EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
  public static final int FLAG_ACTIVITY_NEW_TASK = 0x10000000;

  public Intent(String action) { throw new RuntimeException("stand-in"); }
  public Intent(String action, Uri uri) { throw new RuntimeException("stand-in"); }
  public Intent putExtra(String name, String value) { throw new RuntimeException("stand-in"); }
  public Intent putExtra(String name, String[] value) { throw new RuntimeException("stand-in"); }
  public Intent addFlags(int flags) { throw new RuntimeException("stand-in"); }
  public Intent setPackage(String packageName) { throw new RuntimeException("stand-in"); }
  public Intent setData(Uri data) { throw new RuntimeException("stand-in"); }
  public Uri getData() { throw new RuntimeException("stand-in"); }
  public boolean getBooleanExtra(String name, boolean defaultValue) { throw new RuntimeException("stand-in"); }
}
