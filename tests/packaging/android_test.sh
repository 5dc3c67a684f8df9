#!/usr/bin/env bash
# What of the Android app can be checked without the SDK: Debian's aapt packages the manifest (with
# the namespace, application id and API levels that Gradle would merge into it from build.gradle),
# the string resources, the launcher icon's mipmaps and the generator's assets against Debian's
# framework resources (Android 10's), and the APK it makes says what a launcher reads; every Java
# class of the app, with the R class aapt wrote, compiles against stand-ins of the Android classes it
# uses (android-api/ here); the game's CMake under ANDROID takes FreeType and libpng from the
# prefix of the ABI it builds, and only from there.
#   android_test.sh SOURCE BUILD WORK     (exit 0 passed, 1 failed, 77 skipped)
set -uo pipefail
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
work=$3
framework=/usr/share/android-framework-res/framework-res.apk
fail() {
  echo "FAILED: $*"
  exit 1
}
for tool in aapt javac cmake pkg-config; do
  command -v "$tool" >/dev/null ||
    { echo "SKIP: no $tool (Debian: aapt, default-jdk-headless, cmake, pkg-config; ./test installs them)"; exit 77; }
done
[ -f "$framework" ] || { echo "SKIP: no $framework (Debian: android-framework-res)"; exit 77; }
rm -rf "$work"
mkdir -p "$work/gen" "$work/api" "$work/classes"

gradle=$source/android/build.gradle
value() { sed -n "s/^ *$1 '\{0,1\}\([^' ]*\)'\{0,1\}$/\1/p" "$gradle" | head -n 1; }
namespace=$(value namespace)
application=$(value applicationId)
min_sdk=$(value minSdk)
target_sdk=$(value targetSdk)
version_code=$(value versionCode)
version_name=$(value versionName)
[ "$namespace" = com.quillora.airporttrip ] && [ "$application" = com.quillora.airporttrip ] ||
  fail "build.gradle names namespace '$namespace' and application id '$application'"
[ -n "$min_sdk" ] && [ -n "$target_sdk" ] && [ -n "$version_code" ] && [ -n "$version_name" ] ||
  fail "build.gradle lacks an API level or a version: $min_sdk $target_sdk $version_code $version_name"

# The manifest as Gradle's merge gives it to the packager.
sed "s|<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\">|<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"$application\" android:versionCode=\"$version_code\" android:versionName=\"$version_name\">\n  <uses-sdk android:minSdkVersion=\"$min_sdk\" android:targetSdkVersion=\"$target_sdk\" />|" \
  "$source/android/src/main/AndroidManifest.xml" >"$work/AndroidManifest.xml"
grep -q "package=\"$application\"" "$work/AndroidManifest.xml" || fail "the manifest's root element is not the one expected"
aapt package -f -M "$work/AndroidManifest.xml" -S "$source/android/src/main/res" -S "$build/icons/android" \
  -A "$build/assets" -I "$framework" -F "$work/app.apk" -J "$work/gen" --auto-add-overlay >"$work/aapt.log" 2>&1 ||
  fail "aapt: $(grep -v 'skipping file' "$work/aapt.log" | tail -n 20)"
badging=$(aapt dump badging "$work/app.apk") || fail "aapt cannot read the APK it made"
for wanted in "package: name='$application' versionCode='$version_code' versionName='$version_name'" \
  "sdkVersion:'$min_sdk'" "targetSdkVersion:'$target_sdk'" "application-label:'Airport Trip'" \
  "launchable-activity: name='com.quillora.airporttrip.AirportTripActivity'" "uses-gl-es: '0x20000'" \
  "uses-feature: name='android.hardware.screen.landscape'"; do
  grep -qF "$wanted" <<<"$badging" || fail "the APK does not say $wanted:
$badging"
done
for density in 160:mdpi 240:hdpi 320:xhdpi 480:xxhdpi 640:xxxhdpi; do
  grep -qF "application-icon-${density%%:*}:'res/mipmap-${density#*:}-v4/ic_launcher.png'" <<<"$badging" ||
    fail "no launcher icon for ${density#*:}:
$badging"
done
listed=$(aapt list "$work/app.apk")
built=$(cd "$build/assets" && find gfx sfx fonts -type f | sed 's|^|assets/|' | sort)
packed=$(grep '^assets/' <<<"$listed" | sort)
[ "$built" = "$packed" ] || fail "the APK's assets are not the generator's: $(diff <(echo "$built") <(echo "$packed") | head)"
echo "aapt: $(stat -c %s "$work/app.apk") bytes, $(wc -l <<<"$packed") assets, icons at 5 densities, $(grep -c '^res/' <<<"$listed") resources"

# The Java side: the stand-ins, then every class of the app with the R class, warnings as errors.
mapfile -t api < <(find "$source/tests/packaging/android-api" -name '*.java')
javac -J-XX:-UsePerfData --release 8 -encoding UTF-8 -nowarn -d "$work/api" "${api[@]}" >"$work/javac-api.log" 2>&1 ||
  fail "the stand-ins do not compile: $(cat "$work/javac-api.log")"
mapfile -t app < <(find "$source/android/src/main/java" -name '*.java')
mapfile -t r < <(find "$work/gen" -name R.java)
javac -J-XX:-UsePerfData --release 8 -Xlint:all -Xlint:-options -Werror -encoding UTF-8 -cp "$work/api" -d "$work/classes" \
  "${r[@]}" "${app[@]}" >"$work/javac.log" 2>&1 || fail "the app's Java classes: $(cat "$work/javac.log")"
for class in AirportTripActivity GameSurfaceView GameRenderer GameSound AssetUnpacker SensorAxes; do
  [ -f "$work/classes/com/quillora/airporttrip/$class.class" ] || fail "no $class.class"
done
[ -f "$work/classes/com/quillora/wrapper/CreativeWrapper.class" ] || fail "no CreativeWrapper.class"
echo "javac: ${#app[@]} classes of the app compiled against ${#api[@]} stand-ins"

# The libraries of the ABI being built, from android/build-libraries' prefix for it and nowhere else:
# a prefix whose pkg-config files say version 99.0.0 (this machine's own libraries behind them).
prefix=$work/prefixes/x86_64/lib/pkgconfig
mkdir -p "$prefix"
for pc in freetype2 libpng16 libpng; do
  sed -e 's/^Version:.*/Version: 99.0.0/' -e '/^Requires/d' "$(pkg-config --variable=pcfiledir "$pc")/$pc.pc" >"$prefix/$pc.pc"
done
cmake -S "$source" -B "$work/cmake-x86_64" -DANDROID=ON -DANDROID_ABI=x86_64 \
  -DAIRPORT_ANDROID_PREFIXES="$work/prefixes" >"$work/cmake-x86_64.log" 2>&1 ||
  fail "CMake under ANDROID with the prefixes: $(tail -n 20 "$work/cmake-x86_64.log")"
for module in FREETYPE PNG; do
  grep -qx "${module}_VERSION:INTERNAL=99.0.0" "$work/cmake-x86_64/CMakeCache.txt" ||
    fail "$module was not taken from the ABI's prefix: $(grep "^${module}_VERSION" "$work/cmake-x86_64/CMakeCache.txt")"
done
cmake -S "$source" -B "$work/cmake-arm" -DANDROID=ON -DANDROID_ABI=armeabi-v7a \
  -DAIRPORT_ANDROID_PREFIXES="$work/prefixes" >"$work/cmake-arm.log" 2>&1 &&
  fail "CMake under ANDROID went on without the armeabi-v7a prefix"
grep -q 'No libraries for armeabi-v7a' "$work/cmake-arm.log" ||
  fail "without the ABI's prefix CMake said: $(tail -n 10 "$work/cmake-arm.log")"
echo "passed"
