# Sourced by the scripts that keep window pictures: `source window_pictures.sh NAME GAME`.
# Sets game, check (the PNG checker), work (a scratch folder removed at exit) and keep (the
# build's screenshots folder), silences the sound device, and defines fail MESSAGE.
game=$2
check="python3 $(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/png_check.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
picture_script_name=$1
fail() { echo "$picture_script_name: $*" >&2; exit 1; }
keep="$(dirname "$game")/screenshots"
mkdir -p "$keep"
