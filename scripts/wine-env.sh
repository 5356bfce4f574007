# Sourced by the run and test scripts: one Wine prefix per build tree, and a shared
# "session" (display + persistent wineserver) that any number of concurrent users
# enter and leave; the last one out stops what the first one started.

ORVA_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

orva_build_dir_of() { # PATH -> the build tree holding it (the folder with CMakeCache.txt)
  local d
  d=$(cd "$(dirname "$1")" && pwd)
  while [ "$d" != / ]; do
    [ -f "$d/CMakeCache.txt" ] && { echo "$d"; return 0; }
    d=$(dirname "$d")
  done
  return 1
}

orva_wine_env() { # BUILD_DIR
  ORVA_BUILD="$1"
  export WINEPREFIX="$1/wineprefix"
  export WINEARCH=win64
  export WINEDEBUG=-all
  # No Mono or Gecko install prompts, no menu entries on the host. No debugger either:
  # Wine starts winedbg on a crash, and winedbg without a terminal waits for ever, so a
  # crashing test would hold the run until its time-out instead of failing at once.
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe=d"
  ORVA_STATE="$1/.wine-session"
  ORVA_LOCPATH="$1/locale"
  mkdir -p "$ORVA_STATE"
}

# Wine under code page 936, the ANSI code page of the systems the program is written
# for. Wine takes the code page from the locale's name, but turns file names into host
# names through the host's own locale: without a real zh_CN.UTF-8 locale every
# non-ASCII file name fails with "file not found". So the locale is compiled once into
# the build tree (sources from Debian's "locales"), and only Wine is pointed at it.
orva_wine() { env LOCPATH="$ORVA_LOCPATH" LC_ALL=zh_CN.UTF-8 wine "$@"; }

# ALSA's "null" device as Wine's only sound output, for the Wine processes started
# after this: they find one device that plays into nothing. Wine's sound driver reads
# ALSA_CONFIG_PATH in each program's own process.
orva_null_sound() { export ALSA_CONFIG_PATH="$ORVA_SCRIPTS/alsa-null.conf"; }

# True when ALSA knows no sound card: each card is a numbered line of /proc/asound/cards.
orva_no_sound_card() { ! grep -qs '^ *[0-9]' /proc/asound/cards; }

orva_locale() { # compiles zh_CN.UTF-8 into the build tree once; safe when two runners race
  (
    flock 9
    [ -d "$ORVA_LOCPATH/zh_CN.UTF-8" ] && exit 0
    mkdir -p "$ORVA_LOCPATH"
    # localedef exits 1 on mere warnings; what counts is the folder it wrote.
    localedef -i zh_CN -f UTF-8 "$ORVA_LOCPATH/zh_CN.UTF-8.new" >/dev/null 2>&1
    [ -d "$ORVA_LOCPATH/zh_CN.UTF-8.new" ] &&
      mv "$ORVA_LOCPATH/zh_CN.UTF-8.new" "$ORVA_LOCPATH/zh_CN.UTF-8"
  ) 9>"$ORVA_STATE/locale.lock"
}

orva_wine_prefix() { # creates the prefix once; safe when two runners race
  (
    flock 9
    # Bump the mark when the settings below change, so older prefixes are made anew.
    [ "$(cat "$WINEPREFIX/.orva-ready" 2>/dev/null)" = 2 ] && exit 0
    rm -rf "$WINEPREFIX"
    env LOCPATH="$ORVA_LOCPATH" LC_ALL=zh_CN.UTF-8 wineboot -i </dev/null >/dev/null 2>&1 || true
    wineserver -w
    # The program's menus and lists ask for this face; Debian's CJK font stands in.
    orva_wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v '微软雅黑' /t REG_SZ \
      /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1
    orva_wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Microsoft YaHei' /t REG_SZ \
      /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1
    # No window manager runs on the test display: unmanaged windows spare Wine its
    # wait of up to 2 s for the manager's answer whenever a window is hidden.
    orva_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    wineserver -w
    echo 2 >"$WINEPREFIX/.orva-ready"
  ) 9>"$ORVA_STATE/prefix.lock"
}

orva_display_usable() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }

orva_session_enter() {
  exec 8>"$ORVA_STATE/session.lock"
  flock 8
  local count=0
  [ -f "$ORVA_STATE/count" ] && count=$(cat "$ORVA_STATE/count")
  # A run that was killed leaves its count behind; its display is gone with it.
  if [ "$count" -gt 0 ] && ! DISPLAY=$(cat "$ORVA_STATE/display" 2>/dev/null) xdpyinfo >/dev/null 2>&1; then
    count=0
  fi
  if [ "$count" -eq 0 ]; then
    rm -f "$ORVA_STATE/xvfb.pid" "$ORVA_STATE/display"
    if orva_display_usable; then
      echo "$DISPLAY" >"$ORVA_STATE/display"
    else
      local fifo="$ORVA_STATE/displayfd"
      rm -f "$fifo"
      Xvfb -displayfd 7 -screen 0 1920x1080x24 -nolisten tcp 7>"$fifo" >/dev/null 2>&1 &
      echo $! >"$ORVA_STATE/xvfb.pid"
      local n=""
      for _ in $(seq 100); do
        n=$(cat "$fifo" 2>/dev/null || true)
        [ -n "$n" ] && break
        sleep 0.1
      done
      echo ":$n" >"$ORVA_STATE/display"
    fi
    DISPLAY=$(cat "$ORVA_STATE/display")
    export DISPLAY
    orva_locale
    orva_wine_prefix
    wineserver -p </dev/null >/dev/null 2>&1
    # Start Wine's background processes here, away from any caller's output pipe:
    # started by a test, they would hold CTest's pipe open after the test ends.
    orva_wine cmd /c exit </dev/null >/dev/null 2>&1
  fi
  echo $((count + 1)) >"$ORVA_STATE/count"
  export DISPLAY
  DISPLAY=$(cat "$ORVA_STATE/display")
  flock -u 8
}

orva_session_leave() {
  flock 8
  local count
  count=$(cat "$ORVA_STATE/count")
  count=$((count - 1))
  echo "$count" >"$ORVA_STATE/count"
  if [ "$count" -le 0 ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    if [ -f "$ORVA_STATE/xvfb.pid" ]; then
      kill "$(cat "$ORVA_STATE/xvfb.pid")" 2>/dev/null || true
      rm -f "$ORVA_STATE/xvfb.pid"
    fi
    echo 0 >"$ORVA_STATE/count"
  fi
  flock -u 8
  exec 8>&-
}

# Desktops of other shapes than the tests' usual one (one 1920 x 1080 screen at 96 DPI),
# by name. Each runs in a Wine prefix of its own beside the usual one, made once with
# the usual settings and then its own, so that they never reach build/wineprefix. A
# situation is the function orva_desktop_NAME, which adds its settings to the prefix
# (run with WINEPREFIX set to it); write one more to add a situation.
orva_desktop_dpi144() { # the screen scaled to 150 %: Wine reads LogPixels as a process starts
  orva_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f
}

orva_desktop_known() { declare -F "orva_desktop_$1" >/dev/null; }

orva_desktop_prefix() { # NAME: makes the situation's prefix once; safe when two runners race
  orva_wine_prefix
  (
    flock 9
    [ -f "$WINEPREFIX/.orva-desktop" ] && exit 0
    "orva_desktop_$1" </dev/null >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.orva-desktop"
  ) 9>"$ORVA_STATE/desktop-$1.prefix.lock"
}

# Enters situation NAME inside an entered session (same display): later Wine programs
# run in its prefix, whose wineserver and background processes the first one in starts
# (away from any caller's output pipe, as orva_session_enter does) and the last one out
# stops. Exports ORVA_DESKTOP, so wine-run.sh under a command run here stays in it.
orva_desktop_enter() { # NAME
  orva_desktop_known "$1" || { echo "no desktop situation \"$1\"" >&2; return 2; }
  export ORVA_DESKTOP="$1"
  export WINEPREFIX="$ORVA_BUILD/wineprefix-$1"
  ORVA_DESKTOP_COUNT="$ORVA_STATE/desktop-$1.count"
  exec 6>"$ORVA_STATE/desktop-$1.lock"
  flock 6
  local count=0
  [ -f "$ORVA_DESKTOP_COUNT" ] && count=$(cat "$ORVA_DESKTOP_COUNT")
  # A count left by a killed run belongs to a display that is gone.
  [ "$(cat "$ORVA_DESKTOP_COUNT.display" 2>/dev/null)" = "$DISPLAY" ] || count=0
  if [ "$count" -eq 0 ]; then
    orva_desktop_prefix "$1"
    wineserver -p </dev/null >/dev/null 2>&1
    orva_wine cmd /c exit </dev/null >/dev/null 2>&1
    echo "$DISPLAY" >"$ORVA_DESKTOP_COUNT.display"
  fi
  echo $((count + 1)) >"$ORVA_DESKTOP_COUNT"
  flock -u 6
}

orva_desktop_leave() {
  flock 6
  local count
  count=$(($(cat "$ORVA_DESKTOP_COUNT") - 1))
  echo "$count" >"$ORVA_DESKTOP_COUNT"
  if [ "$count" -le 0 ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    echo 0 >"$ORVA_DESKTOP_COUNT"
  fi
  flock -u 6
  exec 6>&-
  # Back in the usual prefix, whose session orva_session_leave may end next.
  export WINEPREFIX="$ORVA_BUILD/wineprefix"
  unset ORVA_DESKTOP
}
