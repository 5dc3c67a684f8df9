package com.quillora.airporttrip;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.util.Log;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The game reads its pictures, sounds and font as files, but an APK's assets are entries of the
 * package. They are copied once to the app's private storage, and again after every install or
 * update of the app (the package's update time is kept beside them).
 */
final class AssetUnpacker {
  private static final String TAG = "airport";
  private static final String[] FOLDERS = {"gfx", "sfx", "fonts"};
  private static final String STAMP = ".unpacked";

  private AssetUnpacker() {}

  /** The asset root (holding gfx/, sfx/ and fonts/), unpacked when needed. Runs off the UI thread. */
  static File unpack(Context context) {
    final File root = new File(context.getFilesDir(), "assets");
    final String stamp = packageStamp(context);
    final File stampFile = new File(root, STAMP);
    if (stamp.equals(readStamp(stampFile))) {
      return root;
    }
    final AssetManager assets = context.getAssets();
    for (String folder : FOLDERS) {
      copyTree(assets, folder, new File(root, folder));
    }
    writeStamp(stampFile, stamp);
    return root;
  }

  private static String packageStamp(Context context) {
    try {
      return Long.toString(
          context.getPackageManager().getPackageInfo(context.getPackageName(), 0).lastUpdateTime);
    } catch (PackageManager.NameNotFoundException e) {
      return "";
    }
  }

  private static void copyTree(AssetManager assets, String path, File target) {
    String[] children;
    try {
      children = assets.list(path);
    } catch (IOException e) {
      Log.w(TAG, "cannot list the asset folder " + path, e);
      return;
    }
    if (children == null || children.length == 0) {
      copyFile(assets, path, target);
      return;
    }
    if (!target.isDirectory() && !target.mkdirs()) {
      Log.w(TAG, "cannot make " + target);
      return;
    }
    for (String child : children) {
      copyTree(assets, path + "/" + child, new File(target, child));
    }
  }

  private static void copyFile(AssetManager assets, String path, File target) {
    // Written beside the target and renamed, so that an interrupted copy never leaves half a file.
    final File partial = new File(target.getPath() + ".part");
    try (InputStream in = assets.open(path);
        OutputStream out = new FileOutputStream(partial)) {
      final byte[] buffer = new byte[64 * 1024];
      int n;
      while ((n = in.read(buffer)) > 0) {
        out.write(buffer, 0, n);
      }
    } catch (IOException e) {
      Log.w(TAG, "cannot unpack the asset " + path, e);
      partial.delete();
      return;
    }
    if (!partial.renameTo(target)) {
      Log.w(TAG, "cannot put the asset " + path + " in place");
      partial.delete();
    }
  }

  private static String readStamp(File file) {
    try (InputStream in = new FileInputStream(file)) {
      final byte[] bytes = new byte[64];
      final int n = in.read(bytes);
      return n > 0 ? new String(bytes, 0, n, "UTF-8") : "";
    } catch (IOException e) {
      return null;
    }
  }

  private static void writeStamp(File file, String stamp) {
    try (OutputStream out = new FileOutputStream(file)) {
      out.write(stamp.getBytes("UTF-8"));
    } catch (IOException e) {
      Log.w(TAG, "cannot write " + file, e);
    }
  }
}
