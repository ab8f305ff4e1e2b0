#!/usr/bin/env bash
# Makes a folder of COUNT distinct photos for the end-to-end benchmark, as a
# family collection looks: nested folders, mostly JPEG with some PNG, WebP,
# TIFF and HEIC. Each photo is a crop of one of Debian's freely licensed game
# landscapes (endless-sky-data), mirrored on every other round and shifted
# in hue, brightness and saturation by its round, so no two are alike. The
# folder is made once and kept in the cache; a second call only prints it.
# Usage: bench/e2e/make_photo_set.sh [-n COUNT] [-o FOLDER]
set -eu
set -o pipefail

COUNT=6000
SOURCES=/usr/share/games/endless-sky/images/land
OUT=""
while getopts n:o: opt; do
  case $opt in
    n) COUNT=$OPTARG ;;
    o) OUT=$OPTARG ;;
    *) echo "Usage: $0 [-n COUNT] [-o FOLDER]" >&2; exit 2 ;;
  esac
done
OUT=${OUT:-${XDG_CACHE_HOME:-$HOME/.cache}/quiltix-bench/photos-$COUNT}

install_package() {
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
  echo "Installing the Debian packages $*" >&2
  $sudo apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "$@" >/dev/null
}

if [ -f "$OUT.complete" ]; then
  echo "$OUT"
  exit 0
fi
[ -d "$SOURCES" ] || install_package endless-sky-data
command -v convert >/dev/null || install_package imagemagick
command -v heif-enc >/dev/null || install_package libheif-examples
mapfile -t sources < <(find "$SOURCES" -maxdepth 1 -type f -name '*.jpg' | sort)
[ "${#sources[@]}" -gt 0 ] || { echo "No photos in $SOURCES." >&2; exit 1; }

rm -rf "$OUT" "$OUT.complete"
mkdir -p "$OUT"

# One line per photo: source, output file, crop and colour settings. Every
# twentieth photo of a kind is in another format; every fourth folder of
# 500 has a sub-folder, so the library is made recursively.
plan() {
  awk -v count="$COUNT" -v n="${#sources[@]}" -v out="$OUT" '
    BEGIN {
      split("jpg jpg jpg jpg jpg jpg jpg jpg jpg jpg jpg jpg jpg jpg jpg jpg png webp tiff heic", ext, " ")
      for (i = 0; i < count; i++) {
        round = int(i / n)
        folder = sprintf("%s/set-%02d", out, int(i / 500))
        if (int(i / 500) % 4 == 3) folder = folder "/more"
        w = 60 + (i * 7 + round * 13) % 41
        h = 60 + (i * 11 + round * 5) % 41
        x = (i * 3 + round * 17) % (101 - w)
        y = (i * 5 + round * 29) % (101 - h)
        flop = round % 2 ? "-flop" : "+flop"
        hue = 100 + ((round * 37 + 15) % 31) - 15
        light = 100 + ((round * 23 + i + 15) % 31) - 15
        sat = 100 + ((round * 19 + 20) % 41) - 20
        printf "%d\t%s\t%s/photo-%05d.%s\t%dx%d%%+%d+%d\t%s\t%d,%d,%d\n", i % n, folder, folder, i, ext[i % 20 + 1], w, h, x, y, flop, light, sat, hue
      }
    }'
}

make_photo() {
  local index=$1 folder=$2 file=$3 crop=$4 flop=$5 modulate=$6
  local source=${sources[$index]}
  mkdir -p "$folder"
  # Crops are given in percent of the source; the offset is of its width.
  local geometry
  geometry=$(identify -format '%w %h' "$source" | awk -v c="$crop" '{
    split(c, a, /[x%+]/); printf "%dx%d+%d+%d", $1 * a[1] / 100, $2 * a[2] / 100, $1 * a[4] / 100, $2 * a[5] / 100 }')
  case "$file" in
    # Phones store HEIC photos with a small thumbnail beside the picture;
    # libheif's own encoder adds one, ImageMagick's does not.
    *.heic)
      convert "$source" -crop "$geometry" +repage $flop -modulate "$modulate" "$file.png"
      heif-enc -q 85 -t 320 -o "$file" "$file.png" >/dev/null
      rm -f "$file.png"
      ;;
    *) convert "$source" -crop "$geometry" +repage $flop -modulate "$modulate" -quality 85 "$file" ;;
  esac
}
export -f make_photo
export SOURCES_LIST
SOURCES_LIST=$(printf '%s\n' "${sources[@]}")

echo "Making $COUNT photos in $OUT (once; this takes some minutes)" >&2
# ImageMagick warns of its own policy file on some systems; that is no fault
# of the photos.
plan | xargs -P "$(nproc)" -d '\n' -n 1 bash -c '
  mapfile -t sources <<<"$SOURCES_LIST"
  IFS=$'"'"'\t'"'"' read -r index folder file crop flop modulate <<<"$1"
  make_photo "$index" "$folder" "$file" "$crop" "$flop" "$modulate"' _ 2> >(grep -v "xml-tree" >&2)
touch "$OUT.complete"
echo "$OUT"
