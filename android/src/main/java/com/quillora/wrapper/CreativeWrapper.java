package com.quillora.wrapper;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.util.Log;
import com.quillora.airporttrip.R;
import java.lang.ref.WeakReference;

/**
 * What the game asks of the app. The native library calls these static methods (by these names
 * and signatures) on its GL thread; each returns at once and does its work on the UI thread. None
 * may throw into the game: a link that no installed app can open is logged and dropped.
 *
 * <p>The links are string resources (res/values/links.xml), so they are set in one place.
 */
public final class CreativeWrapper {
  private static final String TAG = "airport";
  private static volatile WeakReference<Activity> current = new WeakReference<>(null);

  private CreativeWrapper() {}

  /** The activity that opens what the game asks for (called from its onCreate). */
  public static void attach(Activity activity) {
    current = new WeakReference<>(activity);
  }

  public static void detach(Activity activity) {
    if (current.get() == activity) {
      current = new WeakReference<>(null);
    }
  }

  /** A screen of the game was shown; the name is the scene's class name. */
  public static void logEvent(String eventName) {
    Log.i(TAG, "screen " + eventName);
  }

  public static void showRate() {
    onUiThread(activity -> storePage(activity, activity.getPackageName()));
  }

  public static void showMail() {
    onUiThread(
        activity -> {
          final Intent mail = new Intent(Intent.ACTION_SENDTO, Uri.parse("mailto:"));
          mail.putExtra(Intent.EXTRA_EMAIL, new String[] {activity.getString(R.string.link_mail_address)});
          mail.putExtra(Intent.EXTRA_SUBJECT, activity.getString(R.string.link_mail_subject));
          start(activity, mail);
        });
  }

  public static void showMore() {
    openLink(R.string.link_more_apps);
  }

  public static void showFacebook() {
    openLink(R.string.link_facebook);
  }

  public static void showTwitter() {
    openLink(R.string.link_twitter);
  }

  public static void showWebsite() {
    openLink(R.string.link_website);
  }

  /** Opens a link the game names (the sticker set's page). */
  public static void showUrl(final String url) {
    onUiThread(activity -> view(activity, url));
  }

  /** Starts another app of the maker, or shows its store page when it is not installed. */
  public static void openOtherApps(final String androidPackage) {
    onUiThread(
        activity -> {
          final Intent launch = activity.getPackageManager().getLaunchIntentForPackage(androidPackage);
          if (launch != null) {
            start(activity, launch);
          } else {
            storePage(activity, androidPackage);
          }
        });
  }

  private interface UiAction {
    void run(Activity activity);
  }

  private static void onUiThread(final UiAction action) {
    final Activity activity = current.get();
    if (activity == null) {
      Log.w(TAG, "no activity to open what the game asked for");
      return;
    }
    activity.runOnUiThread(
        () -> {
          try {
            action.run(activity);
          } catch (RuntimeException e) {
            Log.w(TAG, "could not open what the game asked for", e);
          }
        });
  }

  private static void openLink(final int resource) {
    onUiThread(activity -> view(activity, activity.getString(resource)));
  }

  /** The store's page of the app, in the store app when there is one, else in a browser. */
  private static void storePage(Activity activity, String androidPackage) {
    final Intent market =
        new Intent(Intent.ACTION_VIEW, Uri.parse(activity.getString(R.string.link_store_app, androidPackage)));
    if (!start(activity, market)) {
      view(activity, activity.getString(R.string.link_store_web, androidPackage));
    }
  }

  private static void view(Activity activity, String url) {
    if (url == null || url.isEmpty()) {
      Log.w(TAG, "no link is set for what the game asked for");
      return;
    }
    start(activity, new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
  }

  private static boolean start(Activity activity, Intent intent) {
    try {
      activity.startActivity(intent);
      return true;
    } catch (ActivityNotFoundException e) {
      Log.w(TAG, "no app can open " + intent.getData(), e);
      return false;
    }
  }
}
