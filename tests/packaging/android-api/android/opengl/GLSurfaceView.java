package android.opengl;

import android.content.Context;
import android.view.SurfaceHolder;
import android.view.SurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

public class GLSurfaceView extends SurfaceView implements SurfaceHolder.Callback {
  public static final int RENDERMODE_WHEN_DIRTY = 0;
  public static final int RENDERMODE_CONTINUOUSLY = 1;

  public interface Renderer {
    void onSurfaceCreated(GL10 gl, EGLConfig config);
    void onSurfaceChanged(GL10 gl, int width, int height);
    void onDrawFrame(GL10 gl);
  }

  public GLSurfaceView(Context context) { super(context); throw new RuntimeException("stand-in"); }
  public void setEGLContextClientVersion(int version) { throw new RuntimeException("stand-in"); }
  public void setPreserveEGLContextOnPause(boolean preserveOnPause) { throw new RuntimeException("stand-in"); }
  public void setRenderer(Renderer renderer) { throw new RuntimeException("stand-in"); }
  public void setRenderMode(int renderMode) { throw new RuntimeException("stand-in"); }
  public void queueEvent(Runnable r) { throw new RuntimeException("stand-in"); }
  public void requestRender() { throw new RuntimeException("stand-in"); }
  public void onPause() { throw new RuntimeException("stand-in"); }
  public void onResume() { throw new RuntimeException("stand-in"); }
  @Override public void surfaceCreated(SurfaceHolder holder) { throw new RuntimeException("stand-in"); }
  @Override public void surfaceChanged(SurfaceHolder holder, int format, int w, int h) { throw new RuntimeException("stand-in"); }
  @Override public void surfaceDestroyed(SurfaceHolder holder) { throw new RuntimeException("stand-in"); }
}
