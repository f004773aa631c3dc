#!/usr/bin/env bash
# The phone projects, checked as far as this machine can: the Android CMake entry and the iOS
# one configure with the host compiler against the same source lists (and name the library
# SDL's activity loads, and the app), the Android manifest and the iOS Info.plist parse and
# hold the game in landscape, with the back key going to the game.
set -euo pipefail
root=${QS_SOURCE_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "mobile_projects: $*" >&2; exit 1; }

cmake -S "$root/android/app/jni" -B "$work/android" -G Ninja >"$work/android.log" 2>&1 ||
  { cat "$work/android.log"; fail "the Android entry does not configure"; }
targets=$(ninja -C "$work/android" -t targets all)
grep -q '^libmain\.so:' <<<"$targets" || fail "no main library in the Android entry"
grep -q 'src/battle/InGameManager\.cpp' <<<"$targets" || fail "the game's sources are not in the Android entry"
cmake -S "$root/ios" -B "$work/ios" -G Ninja >"$work/ios.log" 2>&1 || { cat "$work/ios.log"; fail "the iOS entry does not configure"; }
targets=$(ninja -C "$work/ios" -t targets all)
grep -q '^QuarrySiege:' <<<"$targets" || fail "no app target in the iOS entry"

python3 - "$root" <<'PY'
import plistlib, sys, xml.etree.ElementTree as ET
root = sys.argv[1]
A = "{http://schemas.android.com/apk/res/android}"
manifest = ET.parse(f"{root}/android/app/src/main/AndroidManifest.xml").getroot()
activities = manifest.findall("./application/activity")
assert len(activities) == 1, "one activity"
act = activities[0]
assert "landscape" in act.get(A + "screenOrientation", "").lower(), "the activity is not held in landscape"
assert "orientation" in act.get(A + "configChanges", ""), "turning the phone must not restart the activity"
assert any(a.get(A + "name") == "android.intent.action.MAIN" for a in act.iter("action")), "no launcher entry"
gles = [f for f in manifest.findall("uses-feature") if f.get(A + "glEsVersion")]
assert gles and int(gles[0].get(A + "glEsVersion"), 16) >= 0x30000, "GL ES 3.0 is not required"
java = open(f"{root}/android/app/src/main/java/org/quarrysiege/game/QuarrySiegeActivity.java").read()
assert act.get(A + "name").split(".")[-1] in java and "SDLActivity" in java and '"main"' in java
with open(f"{root}/ios/Info.plist", "rb") as f:
    plist = plistlib.load(f)
for key in ("UISupportedInterfaceOrientations", "UISupportedInterfaceOrientations~ipad"):
    orientations = plist[key]
    assert orientations and all(o.startswith("UIInterfaceOrientationLandscape") for o in orientations), (key, orientations)
assert plist["UIRequiresFullScreen"] is True
PY
grep -q 'SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"' "$root/src/engine/input/Input.cpp" || fail "the back key is not trapped for the game"
echo "mobile_projects ok"
