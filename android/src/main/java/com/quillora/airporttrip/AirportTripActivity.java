package com.quillora.airporttrip;

import android.app.Activity;
import android.content.pm.ApplicationInfo;
import android.hardware.Sensor;
import android.hardware.SensorEvent;
import android.hardware.SensorEventListener;
import android.hardware.SensorManager;
import android.media.AudioManager;
import android.os.Bundle;
import android.view.View;
import android.view.WindowManager;
import com.quillora.wrapper.CreativeWrapper;
import java.io.File;

/**
 * The app's one activity: unpacks the assets, puts the game's GL view on screen and hands it the
 * activity's pause and resume and the accelerometer.
 */
public final class AirportTripActivity extends Activity implements SensorEventListener {
  static {
    System.loadLibrary("airporttrip");
  }

  private GameSurfaceView view;
  private SensorManager sensors;
  private Sensor accelerometer;
  private boolean resumed;

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    super.onCreate(savedInstanceState);
    getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
    // The volume keys set the game's volume (GameSound plays as USAGE_GAME, the music stream).
    setVolumeControlStream(AudioManager.STREAM_MUSIC);
    CreativeWrapper.attach(this);
    sensors = (SensorManager) getSystemService(SENSOR_SERVICE);
    accelerometer = sensors != null ? sensors.getDefaultSensor(Sensor.TYPE_ACCELEROMETER) : null;
    // Copying the assets can take seconds on the first start; it must not block the UI thread.
    new Thread(
            () -> {
              final File assets = AssetUnpacker.unpack(getApplicationContext());
              runOnUiThread(() -> showGame(assets));
            },
            "asset-unpacker")
        .start();
  }

  private void showGame(File assets) {
    if (isFinishing() || isDestroyed()) {
      return;
    }
    final File settings = new File(getFilesDir(), "settings.txt");
    final GameRenderer game =
        new GameRenderer(
            assets.getAbsolutePath(), settings.getAbsolutePath(), () -> runOnUiThread(this::finish));
    // A debuggable build started with the extra "record" (adb shell am start -n
    // com.quillora.airporttrip/.AirportTripActivity --ez record true) writes the session to the
    // app's own external files folder as session.txt, for airport-sim to replay. No other app can
    // make a release build write anything, or pick where it writes.
    final boolean debuggable = (getApplicationInfo().flags & ApplicationInfo.FLAG_DEBUGGABLE) != 0;
    final File records = getExternalFilesDir(null);
    if (debuggable && records != null && getIntent().getBooleanExtra("record", false)) {
      game.recordTo(new File(records, "session.txt").getAbsolutePath());
    }
    view = new GameSurfaceView(this, game);
    setContentView(view);
    hideSystemBars();
    view.requestFocus();
    if (!resumed) {
      view.pauseGame();
    }
  }

  @Override
  protected void onResume() {
    super.onResume();
    resumed = true;
    hideSystemBars();
    if (view != null) {
      view.resumeGame();
    }
    if (accelerometer != null) {
      sensors.registerListener(this, accelerometer, SensorManager.SENSOR_DELAY_GAME);
    }
  }

  @Override
  protected void onPause() {
    resumed = false;
    if (accelerometer != null) {
      sensors.unregisterListener(this);
    }
    if (view != null) {
      view.pauseGame();
    }
    super.onPause();
  }

  @Override
  protected void onDestroy() {
    CreativeWrapper.detach(this);
    super.onDestroy();
  }

  @Override
  public void onWindowFocusChanged(boolean hasFocus) {
    super.onWindowFocusChanged(hasFocus);
    if (hasFocus) {
      hideSystemBars();
    }
  }

  @Override
  public void onSensorChanged(SensorEvent event) {
    if (view == null || event.sensor.getType() != Sensor.TYPE_ACCELEROMETER) {
      return;
    }
    final float[] game = SensorAxes.toGame(event.values, getWindowManager().getDefaultDisplay().getRotation());
    view.accelerate(game[0], game[1], game[2]);
  }

  @Override
  public void onAccuracyChanged(Sensor sensor, int accuracy) {}

  @SuppressWarnings("deprecation")
  private void hideSystemBars() {
    getWindow()
        .getDecorView()
        .setSystemUiVisibility(
            View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                | View.SYSTEM_UI_FLAG_FULLSCREEN
                | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_STABLE
                | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN);
  }
}
