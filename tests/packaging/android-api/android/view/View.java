package android.view;

import android.content.Context;

public class View {
  public static final int SYSTEM_UI_FLAG_LOW_PROFILE = 0x1;
  public static final int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 0x2;
  public static final int SYSTEM_UI_FLAG_FULLSCREEN = 0x4;
  public static final int SYSTEM_UI_FLAG_LAYOUT_STABLE = 0x100;
  public static final int SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 0x200;
  public static final int SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 0x400;
  public static final int SYSTEM_UI_FLAG_IMMERSIVE = 0x800;
  public static final int SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 0x1000;

  public View(Context context) { throw new RuntimeException("stand-in"); }
  public void setSystemUiVisibility(int visibility) { throw new RuntimeException("stand-in"); }
  public void setFocusable(boolean focusable) { throw new RuntimeException("stand-in"); }
  public void setFocusableInTouchMode(boolean focusableInTouchMode) { throw new RuntimeException("stand-in"); }
  public boolean requestFocus() { throw new RuntimeException("stand-in"); }
  public boolean onTouchEvent(MotionEvent event) { throw new RuntimeException("stand-in"); }
  public boolean onKeyDown(int keyCode, KeyEvent event) { throw new RuntimeException("stand-in"); }
  public boolean onKeyUp(int keyCode, KeyEvent event) { throw new RuntimeException("stand-in"); }
  public boolean post(Runnable action) { throw new RuntimeException("stand-in"); }
}
