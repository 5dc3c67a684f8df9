package com.quillora.airporttrip;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.Surface;
import android.view.SurfaceHolder;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The GL surface the game draws on. GLSurfaceView runs its own GL thread; input arrives on the UI
 * thread and is handed over with queueEvent, so that the game sees everything on one thread.
 */
public final class GameSurfaceView extends GLSurfaceView {
  private final GameRenderer game;

  public GameSurfaceView(Context context, GameRenderer game) {
    super(context);
    this.game = game;
    setEGLContextClientVersion(2);
    setPreserveEGLContextOnPause(true);
    setFocusable(true);
    setFocusableInTouchMode(true);
    setRenderer(
        new Renderer() {
          @Override
          public void onSurfaceCreated(GL10 unused, EGLConfig config) {
            GameSurfaceView.this.game.onSurfaceCreated();
          }

          @Override
          public void onSurfaceChanged(GL10 unused, int width, int height) {
            GameSurfaceView.this.game.onSurfaceChanged(width, height);
          }

          @Override
          public void onDrawFrame(GL10 unused) {
            GameSurfaceView.this.game.onDrawFrame();
          }
        });
    setRenderMode(RENDERMODE_CONTINUOUSLY);
  }

  @Override
  public void surfaceCreated(SurfaceHolder holder) {
    super.surfaceCreated(holder);
    // Every frame is 1/60 s of game time, so the game would run fast on a 90 or 120 Hz display.
    if (Build.VERSION.SDK_INT >= 30) {
      holder.getSurface().setFrameRate(60f, Surface.FRAME_RATE_COMPATIBILITY_FIXED_SOURCE);
    }
  }

  /** The activity pauses: the game is told first, then the GL thread stops. */
  public void pauseGame() {
    queueEvent(game::onPause);
    onPause();
  }

  /** The activity resumes: the GL thread starts again, then the game is told. */
  public void resumeGame() {
    onResume();
    queueEvent(game::onResume);
  }

  /** An accelerometer sample already in the game's axes. */
  public void accelerate(final float x, final float y, final float z) {
    queueEvent(() -> game.acceleration(x, y, z));
  }

  @Override
  public boolean onTouchEvent(MotionEvent event) {
    final int action = event.getActionMasked();
    if (!PointerEvents.handles(action)) {
      return super.onTouchEvent(event);
    }
    final int index = event.getActionIndex();
    final int count = event.getPointerCount();
    final int[] ids = new int[count];
    final float[] xs = new float[count];
    final float[] ys = new float[count];
    for (int i = 0; i < count; ++i) {
      ids[i] = event.getPointerId(i);
      xs[i] = event.getX(i);
      ys[i] = event.getY(i);
    }
    queueEvent(() -> PointerEvents.deliver(game, action, index, ids, xs, ys));
    return true;
  }

  @Override
  public boolean onKeyDown(int keyCode, KeyEvent event) {
    if (keyCode == KeyEvent.KEYCODE_BACK) {
      if (event.getRepeatCount() == 0) {
        queueEvent(game::backKey);
      }
      return true;
    }
    return super.onKeyDown(keyCode, event);
  }
}
