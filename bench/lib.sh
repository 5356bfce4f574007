# Sourced by bench/run.sh: the media, the program runs and one function per figure.
# Uses $work, $build, $here, $root, $reps, $play_seconds, $transitions, $library_sizes
# and appends one line per figure to the summary array.

desktop=(explorer /desktop=OrvaBench,1920x1080)
# Centres of the three marker squares every measured clip carries; the video is on
# screen when all three show the marker colour (clear of the library window that opens
# at the top left, of the panel at the bottom right and of the taskbar).
export BENCH_POINTS="1150,300 1500,600 300,850"
export BENCH_MARKERS="d02090"
marker_boxes="drawbox=x=1050:y=200:w=200:h=200:color=0xD02090@1:t=fill,\
drawbox=x=1400:y=500:w=200:h=200:color=0xD02090@1:t=fill,\
drawbox=x=200:y=750:w=200:h=200:color=0xD02090@1:t=fill"
sampler=(python3 "$here/sample_screen.py")
started=()  # Linux pids this bench started and must end

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print v[int((NR + 1) / 2)] }'; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; } # utime + stime
now() { date +%s.%N; }
winpath() { local p; p=$(realpath "$1"); echo "Z:${p//\//\\}"; }

clip() { # OUT SECONDS SOURCE [SIZE]: an H.264 clip of a lavfi source with the markers
  local size=${4:-1920x1080}
  [ -f "$1" ] || ffmpeg -loglevel error -y -f lavfi -i "$3=s=$size:r=30:d=$2" \
    -vf "$marker_boxes" -c:v libx264 -preset veryfast -pix_fmt yuv420p "$1"
}

bench_media() {
  mkdir -p "$work/media" "$work/thumbs"
  clip "$work/media/play.mp4" $((play_seconds + 15)) testsrc2
  clip "$work/media/loop.mp4" 3 testsrc2
  clip "$work/media/next-a.mp4" 2 testsrc2
  clip "$work/media/next-b.mp4" 2 testsrc
  # Short clips for the transitions, small so that the count grows fast.
  ffmpeg -loglevel error -y -f lavfi -i "testsrc2=s=640x360:r=30:d=1" -c:v libx264 \
    -pix_fmt yuv420p "$work/media/one-a.mp4"
  ffmpeg -loglevel error -y -f lavfi -i "testsrc=s=640x360:r=30:d=1" -c:v libx264 \
    -pix_fmt yuv420p "$work/media/one-b.mp4"
  # A hundred distinct 712 x 400 thumbnails, JPEG as the program writes them.
  ffmpeg -loglevel error -y -f lavfi -i "testsrc2=s=712x400:r=10:d=10" -q:v 4 \
    "$work/thumbs/t%03d.jpg"
}

# The virtual desktop lives as long as a window is in it: a hidden holder keeps it
# between the program's runs, so no run pays for its start.
bench_desktop_up() {
  orva_wine "${desktop[@]}" "$build/bench/bench-probe.exe" hold >/dev/null 2>&1 &
  started+=($!)
  sleep 3
}

bench_stop_all() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  started=()
}

# A copy of the program with a library of the given clips (and their thumbnails).
program_folder() { # NAME CLIP...
  local folder=$work/$1
  shift
  rm -rf "$folder"
  cp -r "$build/dist" "$folder"
  "$root/scripts/seed-library.sh" "$folder" "$@"
  echo "$folder"
}

program_pid() { # FOLDER: the Linux pid of the program started from FOLDER
  # A Wine process shows its Windows command line; other programs of the same name
  # (another worktree's tests) and the launcher (explorer) have other first words.
  local exe pid tries
  exe=$(winpath "$1/OrvaWallpaper.exe")
  for tries in $(seq 200); do
    for pid in $(pgrep -f 'OrvaWallpaper\.exe'); do
      [ "$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -1)" = "$exe" ] && { echo "$pid"; return; }
    done
    sleep 0.05
  done
}

start_program() { # FOLDER: starts it, sets $program
  orva_wine "${desktop[@]}" "$(winpath "$1/OrvaWallpaper.exe")" >/dev/null 2>&1 &
  started+=($!)
  program=$(program_pid "$1")
  started+=("$program")
}

stop_pid() { # PID: ends it and waits until it has gone
  kill "$1" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  kill -9 "$1" 2>/dev/null || true
}

# Seconds from now until the markers are on screen (run in the background first).
first_frame_since() { # START_EPOCH RESULT_FILE
  "${sampler[@]}" first "$1" 60 >"$2"
}

wineserver_pid() { # this prefix's server works in a folder named by the prefix's device and inode
  local dir pid
  dir=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
  for pid in $(pgrep wineserver); do
    case "$(readlink "/proc/$pid/cwd")" in */"$dir") echo "$pid"; return ;; esac
  done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "nan" }'; }

# ---- figures ----------------------------------------------------------------

# One player's run: start-up to the first marked frame, then CPU over the play time.
# Sets run_first (s), run_cpu (its own CPU s per s), run_x (Xvfb's), run_server.
run_player() { # program FOLDER | mpv CLIP
  local first_file=$work/first.txt pid sampler_pid t0 p0 s0 x0 p1 s1 x1 hz
  hz=$(getconf CLK_TCK)
  "${sampler[@]}" first 60 >"$first_file" &
  sampler_pid=$!
  sleep 0.5 # the sampler is looking before anything starts
  t0=$(now)
  if [ "$1" = program ]; then
    start_program "$2"
    pid=$program
  else
    mpv --no-config --hwdec=no --fs --geometry=1920x1080+0+0 --no-border --no-osc \
      --no-input-default-bindings --loop-file=inf --really-quiet --log-file="$work/mpv.log" \
      "$2" >/dev/null 2>&1 &
    pid=$!
    started+=("$pid")
  fi
  wait "$sampler_pid" || true
  run_first=$(awk -v a="$t0" '$1 != "none" { printf "%.3f", $1 - a } $1 == "none" { print "nan" }' "$first_file")
  sleep 2 # past the opening of the file
  p0=$(ticks "$pid") s0=$(ticks "$server") x0=$(ticks "$xvfb")
  sleep "$play_seconds"
  p1=$(ticks "$pid") s1=$(ticks "$server") x1=$(ticks "$xvfb")
  stop_pid "$pid"
  run_cpu=$(awk -v d=$((p1 - p0)) -v s="$play_seconds" -v hz="$hz" 'BEGIN { printf "%.3f", d / hz / s }')
  run_server=$(awk -v d=$((s1 - s0)) -v s="$play_seconds" -v hz="$hz" 'BEGIN { printf "%.3f", d / hz / s }')
  run_x=$(awk -v d=$((x1 - x0)) -v s="$play_seconds" -v hz="$hz" 'BEGIN { printf "%.3f", d / hz / s }')
  sleep 1 # the screen settles before the next run's sampler looks
}

bench_playback() {
  local folder clip=$work/media/play.mp4 length=$((play_seconds + 15)) rows=$work/playback.txt
  local floor p_cpu p_first p_total m_cpu m_first m_total vo
  folder=$(program_folder play "$clip")
  server=$(wineserver_pid)
  xvfb=$(cat "$ORVA_STATE/xvfb.pid" 2>/dev/null || echo "")
  : >"$rows"
  for _ in $(seq "$reps"); do
    floor=$({ /usr/bin/time -f '%U %S' ffmpeg -loglevel error -threads 1 -i "$clip" -f null - ; } 2>&1 |
      tail -1 | awk -v d="$length" '{ printf "%.3f", ($1 + $2) / d }')
    run_player program "$folder"
    p_cpu=$run_cpu p_first=$run_first
    p_total=$(awk -v a="$run_cpu" -v b="$run_server" -v c="$run_x" 'BEGIN { print a + b + c }')
    run_player mpv "$clip"
    m_cpu=$run_cpu m_first=$run_first
    m_total=$(awk -v a="$run_cpu" -v c="$run_x" 'BEGIN { print a + c }')
    echo "$floor $p_cpu $m_cpu $(ratio "$p_cpu" "$floor") $(ratio "$p_cpu" "$m_cpu") $p_total $m_total" \
      "$(ratio "$p_total" "$m_total") $p_first $m_first" >>"$rows"
  done
  col() { awk -v c="$1" '{ print $c }' "$rows" | median; }
  vo=$({ grep -o 'VO: \[[a-z0-9_]*\]' "$work/mpv.log" 2>/dev/null || true; } | head -1 | tr -d 'VO: []')
  local line1 line2
  line1="playback 1920x1080 30 fps H.264, CPU s per s of video: program $(col 2), decode floor $(col 1), mpv $(col 3) (vo=${vo:-?}); program/floor $(col 4), program/mpv $(col 5); with wineserver and Xvfb $(col 6) vs mpv with Xvfb $(col 7): $(col 8)"
  line2="start-up to first video frame on screen: program $(col 9) s, mpv $(col 10) s, difference $(awk -v a="$(col 9)" -v b="$(col 10)" 'BEGIN { printf "%+.2f", a - b }') s"
  echo "$line1"
  echo "$line2"
  summary+=("$line1" "$line2")
}

gap_run() { # FOLDER SECONDS: prints the sampler's line for one run of the program
  local out=$work/gaps.txt sampler_pid
  "${sampler[@]}" gaps "$2" 1 >"$out" &
  sampler_pid=$!
  start_program "$1"
  wait "$sampler_pid" || true
  stop_pid "$program"
  sleep 1
  cat "$out"
}

bench_gaps() {
  local folder kind rows line
  for kind in loop next; do
    rows=$work/gaps-$kind.txt
    : >"$rows"
    if [ "$kind" = loop ]; then
      folder=$(program_folder loop "$work/media/loop.mp4")
    else
      folder=$(program_folder next "$work/media/next-a.mp4" "$work/media/next-b.mp4")
    fi
    for _ in $(seq "$reps"); do gap_run "$folder" 13 >>"$rows"; done
    field() { { grep -o "$1=[0-9]*" "$rows" || true; } | cut -d= -f2 | median; }
    line="$kind gap (longest run of non-video samples over 13 s, $([ "$kind" = loop ] && echo 'one 3 s video looping' || echo 'two 2 s videos in turn')): $(field longest_gap_ms) ms = $(awk -v g="$(field longest_gap_ms)" 'BEGIN { printf "%.1f", g / 33.3 }') frames at 30 fps, $(field gaps) gaps; sampled at $(field rate_hz) Hz (worst step $(field worst_step_ms) ms)"
    echo "$line"
    summary+=("$line")
  done
}

bench_library() {
  local out=$work/library.txt
  # shellcheck disable=SC2086 # the sizes are separate arguments
  orva_wine "$build/bench/library-bench/library-bench.exe" "$(winpath "$work/thumbs")" "$reps" \
    $library_sizes 2>/dev/null | tr -d '\r' | tee "$out"
  while read -r line; do summary+=("$line"); done < <(grep '^library ' "$out" || true)
}

probe_objects() { # LABEL: the program's objects now
  local line rss
  # Inside the virtual desktop, or the program's windows are not among those it sees.
  line=$(orva_wine "${desktop[@]}" "$build/bench/bench-probe.exe" objects OrvaWallpaper.exe 2>/dev/null | tr -d '\r')
  rss=$(awk '/VmRSS/ { print $2 }' "/proc/$program/status" 2>/dev/null)
  echo "$1: $line rss_kb=$rss threads=$(ls "/proc/$program/task" 2>/dev/null | wc -l)"
}

open_clips() { # the transition clips the program has open now
  { ls -l "/proc/$program/fd" 2>/dev/null | grep -o 'one-[ab]\.mp4' || true; } | sort -u | tr '\n' ' '
}

bench_objects() {
  local folder before="" open count=0 deadline start warm after line
  folder=$(program_folder objects "$work/media/one-a.mp4" "$work/media/one-b.mp4")
  start_program "$folder"
  sleep 5
  start=$(probe_objects "after start")
  deadline=$(($(date +%s) + transitions * 4 + 60))
  while [ "$count" -lt "$transitions" ] && [ "$(date +%s)" -lt "$deadline" ]; do
    open=$(open_clips)
    for clip in $open; do [[ " $before " == *" $clip "* ]] || count=$((count + 1)); done
    before=$open
    [ "$count" -eq 10 ] && [ -z "${warm:-}" ] && warm=$(probe_objects "after 10 transitions")
    sleep 0.1
  done
  sleep 1
  after=$(probe_objects "after $count transitions")
  stop_pid "$program"
  echo "$start"
  echo "$warm"
  echo "$after"
  line=$(awk -v a="$start" -v w="$warm" -v z="$after" 'function get(s, k,   m) { return match(s, k "=-?[0-9]+") ? substr(s, RSTART + length(k) + 1, RLENGTH - length(k) - 1) : "?" }
    BEGIN { n = split("rss_kb working_set_kb threads handles_open handle_table gui_gdi gui_user gdi_table windows", keys, " ")
      for (i = 1; i <= n; i++) out = out sprintf(" %s %s/%s/%s", keys[i], get(a, keys[i]), get(w, keys[i]), get(z, keys[i]))
      print out }')
  line="objects (after start / after 10 / after $count transitions of 1 s clips):$line"
  echo "$line"
  summary+=("$line")
}

cpu_over() { # PID SECONDS: its CPU seconds per second over the next SECONDS
  local a b
  a=$(ticks "$1")
  sleep "$2"
  b=$(ticks "$1")
  awk -v d=$((b - a)) -v s="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.3f", d / hz / s }'
}

bench_cover() {
  local folder rows=$work/cover.txt cover playing covered line
  folder=$(program_folder cover "$work/media/play.mp4")
  : >"$rows"
  for _ in $(seq "$reps"); do
    start_program "$folder"
    sleep 4
    playing=$(cpu_over "$program" "$play_seconds")
    orva_wine "${desktop[@]}" "$build/bench/bench-probe.exe" cover >/dev/null 2>&1 &
    sleep 1
    cover=$(pgrep -n -f "^$build/bench/bench-probe.exe cover" || true)
    sleep 2
    covered=$(cpu_over "$program" "$play_seconds")
    [ -n "$cover" ] && stop_pid "$cover"
    stop_pid "$program"
    sleep 1
    echo "$playing $covered" >>"$rows"
  done
  line="covered by a maximised window: program $(awk '{ print $2 }' "$rows" | median) CPU s per s, playing uncovered $(awk '{ print $1 }' "$rows" | median)"
  echo "$line"
  summary+=("$line")
}
