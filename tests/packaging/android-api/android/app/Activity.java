package android.app;

import android.content.Context;
import android.content.Intent;
import android.content.pm.ApplicationInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;
import android.view.Window;
import android.view.WindowManager;
import java.io.File;

public class Activity extends Context {
  @Override public AssetManager getAssets() { throw new RuntimeException("stand-in"); }
  @Override public PackageManager getPackageManager() { throw new RuntimeException("stand-in"); }
  @Override public String getPackageName() { throw new RuntimeException("stand-in"); }
  @Override public File getFilesDir() { throw new RuntimeException("stand-in"); }
  @Override public File getExternalFilesDir(String type) { throw new RuntimeException("stand-in"); }
  @Override public ApplicationInfo getApplicationInfo() { throw new RuntimeException("stand-in"); }
  @Override public Context getApplicationContext() { throw new RuntimeException("stand-in"); }
  @Override public Object getSystemService(String name) { throw new RuntimeException("stand-in"); }
  @Override public void startActivity(Intent intent) { throw new RuntimeException("stand-in"); }

  protected void onCreate(Bundle savedInstanceState) { throw new RuntimeException("stand-in"); }
  protected void onStart() { throw new RuntimeException("stand-in"); }
  protected void onResume() { throw new RuntimeException("stand-in"); }
  protected void onPause() { throw new RuntimeException("stand-in"); }
  protected void onStop() { throw new RuntimeException("stand-in"); }
  protected void onDestroy() { throw new RuntimeException("stand-in"); }
  public void onWindowFocusChanged(boolean hasFocus) { throw new RuntimeException("stand-in"); }
  public void onBackPressed() { throw new RuntimeException("stand-in"); }
  public boolean onKeyDown(int keyCode, KeyEvent event) { throw new RuntimeException("stand-in"); }
  public Intent getIntent() { throw new RuntimeException("stand-in"); }
  public Window getWindow() { throw new RuntimeException("stand-in"); }
  public WindowManager getWindowManager() { throw new RuntimeException("stand-in"); }
  public void setContentView(View view) { throw new RuntimeException("stand-in"); }
  public final void setVolumeControlStream(int streamType) { throw new RuntimeException("stand-in"); }
  public final void runOnUiThread(Runnable action) { throw new RuntimeException("stand-in"); }
  public void finish() { throw new RuntimeException("stand-in"); }
  public boolean isFinishing() { throw new RuntimeException("stand-in"); }
  public boolean isDestroyed() { throw new RuntimeException("stand-in"); }
}
