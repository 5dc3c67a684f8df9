#!/usr/bin/env bash
# ./play --help answers at once, before any install or build: with no player built it names the
# options the player takes (exactly those its own help lists), and once the player is built it
# prints the player's own text.
#   play_help_test.sh PLAY PLAYER   (PLAYER: the built airport-trip)
set -euo pipefail
play=$1
player=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "play-help: $*" >&2
  exit 1
}

# A tree with nothing but the script: an install or a build would fail there.
mkdir -p "$work/bare"
cp "$play" "$work/bare/play"
"$work/bare/play" --help >"$work/bare.txt" 2>&1 || fail "--help without a player failed: $(cat "$work/bare.txt")"
[ ! -e "$work/bare/build" ] || fail "--help made a build folder"
grep -q '^usage: ./play' "$work/bare.txt" || fail "no usage line without a player: $(cat "$work/bare.txt")"
grep -q -- '--web \[--port N\]' "$work/bare.txt" || fail "the help does not name --web"

options() { grep -o -- '--[a-z][a-z-]*' | grep -v -x -e '--web' -e '--port' | sort -u; }
"$player" --help | grep -E '^  --' | sed -E 's/^  (--[a-z-]+).*/\1/' | sort -u >"$work/player-options.txt"
[ -s "$work/player-options.txt" ] || fail "the player's help lists no options"
grep -v -e '^usage:' "$work/bare.txt" | options >"$work/script-options.txt"
diff -u "$work/player-options.txt" "$work/script-options.txt" >"$work/diff.txt" ||
  fail "the options ./play names without a player differ from the player's (- player, + play):
$(cat "$work/diff.txt")"

# With a player built, its own text comes first, as it stands.
mkdir -p "$work/built/build/bin"
cp "$play" "$work/built/play"
ln -s "$player" "$work/built/build/bin/airport-trip"
"$work/built/play" -h >"$work/built.txt" 2>&1 || fail "-h with a player failed: $(cat "$work/built.txt")"
"$player" --help >"$work/own.txt"
head -n "$(wc -l <"$work/own.txt")" "$work/built.txt" | cmp -s - "$work/own.txt" ||
  fail "./play --help is not the player's own text: $(cat "$work/built.txt")"
echo "play-help: ok"
