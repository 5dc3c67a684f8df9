package com.quillora.airporttrip;

/**
 * Accelerometer samples as the game reads them. Android reports m/s^2 along the device's natural
 * axes, with +9.8 on z when the device lies face up; the game wants units of g along the axes of
 * the screen as it is turned, with x positive towards the side the device is tilted down to and
 * z = -1 face up.
 */
public final class SensorAxes {
  /** Standard gravity, m/s^2. */
  public static final float GRAVITY = 9.80665f;

  private SensorAxes() {}

  /**
   * @param values the sensor's x, y and z in m/s^2
   * @param rotation the display's rotation in quarter turns (Surface.ROTATION_0 to ROTATION_270)
   * @return x, y and z for the game
   */
  public static float[] toGame(float[] values, int rotation) {
    final float x = values[0];
    final float y = values[1];
    final float z = values[2];
    float screenX;
    float screenY;
    switch (rotation & 3) {
      case 1:
        screenX = -y;
        screenY = x;
        break;
      case 2:
        screenX = -x;
        screenY = -y;
        break;
      case 3:
        screenX = y;
        screenY = -x;
        break;
      default:
        screenX = x;
        screenY = y;
        break;
    }
    return new float[] {-screenX / GRAVITY, -screenY / GRAVITY, -z / GRAVITY};
  }
}
