package android.view;

public final class MotionEvent {
  public static final int ACTION_DOWN = 0;
  public static final int ACTION_UP = 1;
  public static final int ACTION_MOVE = 2;
  public static final int ACTION_CANCEL = 3;
  public static final int ACTION_OUTSIDE = 4;
  public static final int ACTION_POINTER_DOWN = 5;
  public static final int ACTION_POINTER_UP = 6;
  public static final int ACTION_MASK = 0xff;
  public static final int ACTION_POINTER_INDEX_MASK = 0xff00;
  public static final int ACTION_POINTER_INDEX_SHIFT = 8;

  public final int getAction() { throw new RuntimeException("stand-in"); }
  public final int getActionMasked() { throw new RuntimeException("stand-in"); }
  public final int getActionIndex() { throw new RuntimeException("stand-in"); }
  public final int getPointerCount() { throw new RuntimeException("stand-in"); }
  public final int getPointerId(int pointerIndex) { throw new RuntimeException("stand-in"); }
  public final int findPointerIndex(int pointerId) { throw new RuntimeException("stand-in"); }
  public final float getX() { throw new RuntimeException("stand-in"); }
  public final float getY() { throw new RuntimeException("stand-in"); }
  public final float getX(int pointerIndex) { throw new RuntimeException("stand-in"); }
  public final float getY(int pointerIndex) { throw new RuntimeException("stand-in"); }
  public final int getHistorySize() { throw new RuntimeException("stand-in"); }
  public final float getHistoricalX(int pointerIndex, int pos) { throw new RuntimeException("stand-in"); }
  public final float getHistoricalY(int pointerIndex, int pos) { throw new RuntimeException("stand-in"); }
  public final long getEventTime() { throw new RuntimeException("stand-in"); }
}
