#!/usr/bin/env bash
# End-to-end benchmark: builds a photo library from a folder of photos,
# renders an A2 / 96 PPI mosaic with 48 x 36 pixel cells through quiltix-cli
# and reports the time of each phase and the peak memory. When metapixel is
# installed it renders the same photos on the same cell grid for comparison.
# With --scale (first argument) the mosaic is a print-size A1 at 150 PPI
# with 20 x 20 cells in advanced mode, and a curve of renders from about
# 2,000 to 160,000 cells follows the comparison. With --collection (first
# argument) the same A1 mosaic is made from a family-sized collection:
# 6,000 photos of mixed formats in nested folders (made once by
# make_photo_set.sh), followed by a second project from the same, already
# indexed library and the indexing beside the decode floor of every format.
set -eu
set -o pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$ROOT/build
DEFAULT_PHOTOS=/usr/share/games/endless-sky/images/land
DEFAULT_MAIN=/usr/share/backgrounds/sunset_by_Aitzol_Berasategi.jpg
# Sand, sea and sky: few colours, so a few photos compete for most cells.
LOW_VARIETY_MAIN=/usr/share/backgrounds/mate/nature/Dune.jpg
EXTRA_OPTIONS=""
PHOTOS=$DEFAULT_PHOTOS
MAIN=$DEFAULT_MAIN
SEED=7
KEEP=0
SCALE=0
COLLECTION=0
case "${1:-}" in
  --scale) SCALE=1; shift ;;
  --collection) SCALE=1; COLLECTION=1; shift ;;
esac
# Photo folders may be nested and made of links to the photos.
RECURSIVE_OPTION=""
FIND_DEPTH="-maxdepth 1"
if [ "$COLLECTION" -eq 1 ]; then
  RECURSIVE_OPTION="--recursive"
  FIND_DEPTH=""
  PHOTOS=""
fi

# A2 at 96 PPI is 2244 x 1584 pixels; whole 48 x 36 cells cover 46 x 44 of
# them (2208 x 1584), the 36-pixel strip at the right gets none.
PAPER=A2
PPI=96
MOSAIC_W=2244
MOSAIC_H=1584
CELL_W=48
CELL_H=36
MODE_OPTIONS=""
if [ "$SCALE" -eq 1 ]; then
  # A1 at 150 PPI is 4950 x 3506 pixels: 247 x 175 = 43,225 cells of 20 x 20.
  PAPER=A1
  PPI=150
  MOSAIC_W=4950
  MOSAIC_H=3506
  CELL_W=20
  CELL_H=20
  MODE_OPTIONS="--mode advanced"
fi
COLUMNS=$((MOSAIC_W / CELL_W))
ROWS=$((MOSAIC_H / CELL_H))

usage() {
  echo "Usage: $0 [--scale|--collection] [-b BUILD_DIR] [-p PHOTO_DIR] [-m MAIN_IMAGE|-l] [-s SEED]" \
    "[-o CREATE_OPTIONS] [-k]" >&2
  echo "  -l takes the main image of low colour variety (sand, sea and sky)." >&2
  echo "  -o adds options to every quiltix-cli create, e.g. \"--placement best --limit-repeat\"." >&2
  echo "  -k keeps the work folder with the logs and both mosaics." >&2
  exit 2
}

while getopts b:p:m:ls:o:k opt; do
  case $opt in
    b) BUILD_DIR=$OPTARG ;;
    p) PHOTOS=$OPTARG ;;
    m) MAIN=$OPTARG ;;
    l) MAIN=$LOW_VARIETY_MAIN ;;
    o) EXTRA_OPTIONS=$OPTARG ;;
    s) SEED=$OPTARG ;;
    k) KEEP=1 ;;
    *) usage ;;
  esac
done
[ "$OPTIND" -gt "$#" ] || usage

CLI=$BUILD_DIR/bin/quiltix-cli
CELLCOMPARE=$BUILD_DIR/bin/quiltix-cellcompare
for program in "$CLI" "$CELLCOMPARE"; do
  if [ ! -x "$program" ]; then
    echo "$program is missing: build the targets quiltix-cli and quiltix-cellcompare first." >&2
    exit 1
  fi
done

install_package() {
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
  echo "Installing the Debian package $1" >&2
  $sudo apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "$1" >/dev/null
}

if [ "$COLLECTION" -eq 1 ] && [ -z "$PHOTOS" ]; then PHOTOS=$("$ROOT/bench/e2e/make_photo_set.sh" -n 6000); fi
# Only the default inputs are installed on demand; a path given on the
# command line must exist.
if [ "$PHOTOS" = "$DEFAULT_PHOTOS" ] && [ ! -d "$PHOTOS" ]; then install_package endless-sky-data; fi
if [ "$MAIN" = "$DEFAULT_MAIN" ] && [ ! -f "$MAIN" ]; then install_package lomiri-wallpapers-16.04; fi
if [ "$MAIN" = "$LOW_VARIETY_MAIN" ] && [ ! -f "$MAIN" ]; then install_package mate-backgrounds; fi
if [ ! -x /usr/bin/time ]; then install_package time; fi
[ -d "$PHOTOS" ] || { echo "The photo folder $PHOTOS does not exist." >&2; exit 1; }
[ -f "$MAIN" ] || { echo "The main image $MAIN does not exist." >&2; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quiltix-e2e.XXXXXX")
if [ "$KEEP" -eq 0 ]; then trap 'rm -rf "$WORK"' EXIT; fi

# Every clock reading and line stamp comes from the same monotonic clock.
now() {
  perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e 'printf "%.6f\n", clock_gettime(CLOCK_MONOTONIC)'
}
stamp_lines() {
  perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC \
    -ne 'BEGIN { $| = 1 } printf "%.6f %s", clock_gettime(CLOCK_MONOTONIC), $_'
}
seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

# Seconds from the first log line that reads exactly START (an empty START:
# the first line) to the first later line that reads exactly END.
phase_seconds() {
  awk -v start="$2" -v end="$3" '
    { t = $1; sub(/^[^ ]+ /, "") }
    !begun && (start == "" || $0 == start) { begun = 1; t0 = t; next }
    begun && $0 == end { printf "%.2f", t - t0; found = 1; exit }
    END { if (!found) printf "n/a" }' "$1"
}

# User plus system seconds over GNU time reports: less sensitive than wall
# time to other load on the machine.
cpu_seconds() {
  awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f", s }' "$@"
}

peak_mb() {
  awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$1"
}

# Runs a command under GNU time; its stdout goes through stamp_lines into
# LOG, GNU time's report into TIMES, stderr into ERRORS.
timed_run() {
  local log=$1 times=$2 errors=$3
  shift 3
  if ! /usr/bin/time -v -o "$times" "$@" 2>"$errors" | stamp_lines >"$log"; then
    echo "Failed: $*" >&2
    cat "$errors" >&2
    exit 1
  fi
}

# A third argument, the project folder, adds what its cells record.
cell_closeness() {
  "$CELLCOMPARE" "$MAIN" "$1" "$COLUMNS" "$ROWS" --cell-width "$CELL_W" --cell-height "$CELL_H" \
    ${3:+--project "$3"} >"$2"
}
closeness_figure() { sed -n "s/^$2: //p" "$1"; }

photo_files() { find -L "$PHOTOS" $FIND_DEPTH -type f ! -name '.*'; }
echo "Photos: $PHOTOS ($(photo_files | wc -l) files)"
echo "Main image: $MAIN"
echo "Mosaic: $PAPER at $PPI PPI = $MOSAIC_W x $MOSAIC_H pixels, $COLUMNS x $ROWS cells of $CELL_W x $CELL_H, seed $SEED"
if [ -n "$EXTRA_OPTIONS" ]; then echo "Create options: $EXTRA_OPTIONS"; fi
echo "Work folder: $WORK"
echo

APP=$WORK/app
mkdir -p "$APP" "$WORK/projects"
cp -r "$BUILD_DIR/bin/masks" "$BUILD_DIR/bin/config" "$APP/"

qx_start=$(now)
timed_run "$WORK/library.log" "$WORK/library.time" "$WORK/library.err" \
  "$CLI" --app-folder "$APP" library create $RECURSIVE_OPTION bench "$PHOTOS"
qx_render_start=$(now)
timed_run "$WORK/quiltix.log" "$WORK/quiltix.time" "$WORK/quiltix.err" \
  "$CLI" --app-folder "$APP" create $MODE_OPTIONS --main "$MAIN" --library bench --paper "$PAPER" --ppi "$PPI" \
  --cell "${CELL_W}x$CELL_H" --fit stretch --seed "$SEED" --projects-dir "$WORK/projects" $EXTRA_OPTIONS
qx_end=$(now)

QX_OUTPUT=$(sed -n 's/^[^ ]* PhotoMosaic Saved to //p' "$WORK/quiltix.log" | head -n 1)
if [ -z "$QX_OUTPUT" ] || [ ! -f "$QX_OUTPUT" ]; then
  echo "The render log names no mosaic file that exists; the log is in $WORK/quiltix.log." >&2
  KEEP=1; trap - EXIT
  exit 1
fi
cell_closeness "$QX_OUTPUT" "$WORK/quiltix.closeness" "$(dirname "$QX_OUTPUT")"

qx_total=$(seconds_between "$qx_start" "$qx_end")
qx_cpu=$(cpu_seconds "$WORK/library.time" "$WORK/quiltix.time")
qx_mean=$(closeness_figure "$WORK/quiltix.closeness" "Cell mean distance")
qx_detail=$(closeness_figure "$WORK/quiltix.closeness" "Sub-block mean distance")
qx_first_line=$(awk 'NR == 1 { print $1 }' "$WORK/quiltix.log")
echo "Quiltix"
echo "  start-up and project creation   $(seconds_between "$qx_render_start" "$qx_first_line") s"
echo "  canvas and main image           $(phase_seconds "$WORK/quiltix.log" \
  "" "Initalize image lib.............Start") s"
echo "  indexing (image lib)            $(phase_seconds "$WORK/quiltix.log" \
  "Initalize image lib.............Start" "Initalize image lib.............Done") s"
echo "  layout and assignment           $(phase_seconds "$WORK/quiltix.log" \
  "apply pattern" "============Project Saved============") s"
echo "  drawing                         $(phase_seconds "$WORK/quiltix.log" \
  "Draw Mosaics" "Draw Mosaics.......................Done") s"
echo "  output files and reports        $(phase_seconds "$WORK/quiltix.log" \
  "Draw Mosaics.......................Done" "All Job Done") s"
echo "  library create + render wall    $qx_total s (render alone $(seconds_between "$qx_render_start" "$qx_end") s)"
echo "  CPU time (user + sys)           $qx_cpu s"
echo "  peak memory                     $(peak_mb "$WORK/quiltix.time") MB"
echo "  cell / sub-block mean distance  $qx_mean / $qx_detail"
echo "  mean stored match difference    $(closeness_figure "$WORK/quiltix.closeness" "Mean match difference")"
echo "  photos used                     $(closeness_figure "$WORK/quiltix.closeness" "Photos used")"
echo "  repeats within the radius       $(closeness_figure "$WORK/quiltix.closeness" "Repeats within the radius")"
if [ "$KEEP" -eq 1 ]; then echo "  mosaic                          $QX_OUTPUT"; fi

# The decode floor of indexing: every photo of the folder (links followed)
# decoded by its format's own command-line decoder at the smallest size it
# offers (djpeg at 1/8 scale, dwebp scaled to 64 x 64, the others whole),
# 50 files a process, on as many cores as Quiltix uses.
decode_floor() {
  if [ ! -x /usr/bin/djpeg ]; then install_package libjpeg-turbo-progs; fi
  if [ "$COLLECTION" -eq 1 ]; then
    command -v dwebp >/dev/null || install_package webp
    command -v pngtopam >/dev/null || install_package netpbm
    command -v tiff2rgba >/dev/null || install_package libtiff-tools
    command -v heif-convert >/dev/null || install_package libheif-examples
  fi
  local start end
  start=$(now)
  photo_files | tr '\n' '\0' |
    xargs -0 -P "$(nproc)" -n 50 sh -c 'for f; do
      case "$f" in
        *.jpg|*.JPG|*.jpeg|*.JPEG) djpeg -scale 1/8 "$f" >/dev/null ;;
        *.webp) dwebp -quiet -scale 64 64 "$f" -ppm -o /dev/null ;;
        *.png) pngtopam "$f" >/dev/null ;;
        *.tif|*.tiff) tiff2rgba "$f" /dev/shm/qx-floor-$$.tif && rm -f /dev/shm/qx-floor-$$.tif ;;
        *.heic) heif-convert -q 50 "$f" /dev/shm/qx-floor-$$.jpg >/dev/null && rm -f /dev/shm/qx-floor-$$.jpg ;;
      esac
    done' _
  end=$(now)
  seconds_between "$start" "$end"
}

# The wall-time ratio to metapixel aimed at: 6 for a collection of 6,000
# photos or more, 3 for every other run.
target_ratio() {
  if [ "$COLLECTION" -eq 1 ] && [ "$(photo_files | wc -l)" -ge 6000 ]; then echo 6; else echo 3; fi
}

per_thousand() { awk -v s="$1" -v c="$2" 'BEGIN { printf "%.3f", s * 1000 / c }'; }

# The render's seconds per 1,000 cells over mosaics of growing cell counts,
# all of 20 x 20 cells on custom pages, from the library made above.
scaling_curve() {
  echo
  echo "Indexing against the decode floor"
  echo "  Quiltix indexing (image lib)    $(phase_seconds "$WORK/quiltix.log" \
    "Initalize image lib.............Start" "Initalize image lib.............Done") s"
  echo "  djpeg -scale 1/8, every photo   $(decode_floor) s (target: indexing at most this)"
  echo
  echo "Scaling (20 x 20 cells, advanced mode, $(photo_files | wc -l) files)"
  echo "  cells    render s  layout+assign s  s per 1000 cells  CPU s  CPU s per 1000  peak MB  bitmap + 300 MB"
  local size ppi
  for page in 9x9:100 20x20:100 40x40:100 30x30:200 40x40:200; do
    size=${page%:*}
    ppi=${page#*:}
    local w=$((${size%x*} * ppi)) h=$((${size#*x} * ppi))
    local cells=$(((w / 20) * (h / 20)))
    local start end
    mkdir -p "$WORK/curve"
    start=$(now)
    timed_run "$WORK/curve.log" "$WORK/curve.time" "$WORK/curve.err" \
      "$CLI" --app-folder "$APP" create --mode advanced --main "$MAIN" --library bench --paper custom \
      --custom "$size" --ppi "$ppi" --cell 20x20 --fit stretch --seed "$SEED" --projects-dir "$WORK/curve" \
      $EXTRA_OPTIONS
    end=$(now)
    rm -rf "$WORK/curve"
    local seconds
    seconds=$(seconds_between "$start" "$end")
    local cpu
    cpu=$(cpu_seconds "$WORK/curve.time")
    printf "  %-8s %-9s %-16s %-17s %-6s %-15s %-8s %s\n" "$cells" "$seconds" \
      "$(phase_seconds "$WORK/curve.log" "apply pattern" "Render Layers .............Done")" \
      "$(per_thousand "$seconds" "$cells")" "$cpu" "$(per_thousand "$cpu" "$cells")" "$(peak_mb "$WORK/curve.time")" \
      "$(awk -v w="$w" -v h="$h" 'BEGIN { printf "%.0f", w * h * 4 / 1048576 + 300 }')"
  done
  echo "  targets: 160000 cells under 60 s and 1,500 MB; peak at most the mosaic bitmap + 300 MB"
}

# A second project from the library the first render indexed: only its
# indexing step is of interest, the photos' features come from the cache.
collection_follow_up() {
  echo
  echo "Indexing against the decode floor ($(photo_files | wc -l) photos, mixed formats)"
  echo "  Quiltix indexing, first project $(phase_seconds "$WORK/quiltix.log" \
    "Initalize image lib.............Start" "Initalize image lib.............Done") s"
  echo "  decoders at least size, every photo $(decode_floor) s (target: first indexing at most this)"
  mkdir -p "$WORK/second"
  local start end
  start=$(now)
  timed_run "$WORK/second.log" "$WORK/second.time" "$WORK/second.err" \
    "$CLI" --app-folder "$APP" create $MODE_OPTIONS --main "$MAIN" --library bench --paper "$PAPER" --ppi "$PPI" \
    --cell "${CELL_W}x$CELL_H" --fit stretch --seed "$SEED" --projects-dir "$WORK/second"
  end=$(now)
  echo
  echo "Second project from the indexed library"
  echo "  indexing (image lib)            $(phase_seconds "$WORK/second.log" \
    "Initalize image lib.............Start" "Initalize image lib.............Done") s (target: under 0.5 s)"
  echo "  layout and assignment           $(phase_seconds "$WORK/second.log" \
    "apply pattern" "============Project Saved============") s"
  echo "  render wall                     $(seconds_between "$start" "$end") s"
  echo "  peak memory                     $(peak_mb "$WORK/second.time") MB (target: at most the mosaic bitmap + 300 MB = $(awk -v w="$MOSAIC_W" -v h="$MOSAIC_H" 'BEGIN { printf "%.0f", w * h * 4 / 1048576 + 300 }') MB)"
}

follow_up() {
  if [ "$COLLECTION" -eq 1 ]; then
    collection_follow_up
  elif [ "$SCALE" -eq 1 ]; then
    scaling_curve
  fi
}

if ! command -v metapixel >/dev/null || ! command -v metapixel-prepare >/dev/null; then
  echo
  echo "metapixel is not installed: no comparison."
  follow_up
  exit 0
fi

# metapixel rounds a scaled main image up to whole cells, so the grid only
# matches ours when its input already is exactly COLUMNS x ROWS cells. The
# main image is stretched to that size with metapixel's own scaler first;
# this set-up step is timed apart and left out of the comparison.
MP_W=$((COLUMNS * CELL_W))
MP_H=$((ROWS * CELL_H))
mkdir -p "$WORK/mplib"
mp_scale_start=$(now)
timed_run "$WORK/mpscale.log" "$WORK/mpscale.time" "$WORK/mpscale.err" \
  metapixel --width="$MP_W" --height="$MP_H" --prepare "$MAIN" "$WORK/mpmain.png" "$WORK/mpmain.tbl"
mp_prepare_start=$(now)
timed_run "$WORK/mpprepare.log" "$WORK/mpprepare.time" "$WORK/mpprepare.err" \
  metapixel-prepare ${RECURSIVE_OPTION:+--recurse} --width="$CELL_W" --height="$CELL_H" "$PHOTOS" "$WORK/mplib"
mp_render_start=$(now)
timed_run "$WORK/mprender.log" "$WORK/mprender.time" "$WORK/mprender.err" \
  metapixel --metapixel "$WORK/mpmain.png" "$WORK/mposaic.jpg" --library "$WORK/mplib" \
  --width="$CELL_W" --height="$CELL_H"
mp_end=$(now)
cell_closeness "$WORK/mposaic.jpg" "$WORK/metapixel.closeness"

mp_total=$(seconds_between "$mp_prepare_start" "$mp_end")
mp_cpu=$(cpu_seconds "$WORK/mpprepare.time" "$WORK/mprender.time")
mp_mean=$(closeness_figure "$WORK/metapixel.closeness" "Cell mean distance")
mp_detail=$(closeness_figure "$WORK/metapixel.closeness" "Sub-block mean distance")
mp_peak=$(awk '/Maximum resident set size/ { v = $NF; if (v > m) m = v } END { printf "%.0f", m / 1024 }' \
  "$WORK/mpprepare.time" "$WORK/mprender.time")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo
echo "metapixel"
echo "  main image scaling (not counted) $(seconds_between "$mp_scale_start" "$mp_prepare_start") s"
echo "  prepare (library)               $(seconds_between "$mp_prepare_start" "$mp_render_start") s"
echo "  render                          $(seconds_between "$mp_render_start" "$mp_end") s"
echo "  prepare + render wall           $mp_total s"
echo "  CPU time (user + sys)           $mp_cpu s"
echo "  peak memory                     $mp_peak MB"
echo "  cell / sub-block mean distance  $mp_mean / $mp_detail"
if [ "$KEEP" -eq 1 ]; then echo "  mosaic                          $WORK/mposaic.jpg"; fi
echo
echo "Comparison"
echo "  wall time metapixel / Quiltix          $(ratio "$mp_total" "$qx_total") (target: at least $(target_ratio))"
echo "  CPU time metapixel / Quiltix           $(ratio "$mp_cpu" "$qx_cpu")"
echo "  cell distance Quiltix / metapixel      $(ratio "$qx_mean" "$mp_mean") (target: at most 1)"
echo "  sub-block distance Quiltix / metapixel $(ratio "$qx_detail" "$mp_detail")"
follow_up
