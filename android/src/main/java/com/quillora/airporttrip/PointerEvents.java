package com.quillora.airporttrip;

/**
 * What a touch event of the view means for the game, written without Android's types so that it is
 * checked off a device. Every finger is a touch of its own, by the pointer id Android gives it: the
 * first finger down (ACTION_DOWN) and each one more while others stay (ACTION_POINTER_DOWN) begin
 * one touch, the pointer at the event's action index; a finger lifted while others stay
 * (ACTION_POINTER_UP) and the last one (ACTION_UP) end it; a move carries every finger on the
 * screen, and a cancel ends them all.
 */
public final class PointerEvents {
  // MotionEvent's masked action codes (getActionMasked()).
  public static final int ACTION_DOWN = 0;
  public static final int ACTION_UP = 1;
  public static final int ACTION_MOVE = 2;
  public static final int ACTION_CANCEL = 3;
  public static final int ACTION_POINTER_DOWN = 5;
  public static final int ACTION_POINTER_UP = 6;

  private PointerEvents() {}

  /** Whether the game takes events of this masked action at all. */
  public static boolean handles(int action) {
    switch (action) {
      case ACTION_DOWN:
      case ACTION_UP:
      case ACTION_MOVE:
      case ACTION_CANCEL:
      case ACTION_POINTER_DOWN:
      case ACTION_POINTER_UP:
        return true;
      default:
        return false;
    }
  }

  /**
   * Hands one event to the game.
   *
   * @param action the masked action
   * @param index the action index: the pointer that came down or lifted
   * @param ids, xs, ys every pointer of the event: its id and where it is, in the view's pixels
   */
  public static void deliver(GameRenderer game, int action, int index, int[] ids, float[] xs, float[] ys) {
    switch (action) {
      case ACTION_DOWN:
      case ACTION_POINTER_DOWN:
        if (index >= 0 && index < ids.length && index < xs.length && index < ys.length) {
          game.touchBegan(ids[index], xs[index], ys[index]);
        }
        return;
      case ACTION_UP:
      case ACTION_POINTER_UP:
        if (index >= 0 && index < ids.length && index < xs.length && index < ys.length) {
          game.touchEnded(ids[index], xs[index], ys[index]);
        }
        return;
      case ACTION_MOVE:
        game.touchesMoved(ids, xs, ys);
        return;
      case ACTION_CANCEL:
        game.touchesCancelled(ids, xs, ys);
        return;
      default:
        return;
    }
  }
}
