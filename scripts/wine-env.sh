# Sourced by ./run and ./test: a private Wine prefix under the build tree, a display
# (our own Xvfb when there is none) and a wineserver kept running across the tests.
# Usage: source scripts/wine-env.sh BUILD_DIR
brivolan_wine_env() {
  local build="$1"
  export WINEPREFIX="$build/wineprefix"
  export BRIVOLAN_WINEHOME="$build/winehome"
  export WINEDEBUG=-all
  # Comma form: a ';' would split a CMake list. No menu builder, no Mono or Gecko prompts.
  export WINEDLLOVERRIDES="winemenubuilder.exe=d,mscoree=d,mshtml=d"
  mkdir -p "$BRIVOLAN_WINEHOME"

  if [ -z "${DISPLAY:-}" ]; then
    # Xvfb picks a free display itself and writes its number to the file.
    local dfile
    dfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dfile" </dev/null >/dev/null 2>&1 &
    BRIVOLAN_XVFB_PID=$!
    local i
    for i in $(seq 100); do [ -s "$dfile" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$dfile")"
    rm -f "$dfile"
  fi

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    HOME="$BRIVOLAN_WINEHOME" wineboot --init </dev/null >/dev/null 2>&1 || true
    # Without a window manager every window close stalls two seconds unless unmanaged.
    HOME="$BRIVOLAN_WINEHOME" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
      </dev/null >/dev/null 2>&1 || true
    # The services and desktop that wineboot started are not those of a ready prefix: they
    # cannot start RpcSs (every COM lookup of an unregistered class then waits 3 s) and
    # read the settings above too early (every tray change waits 2 s for a window
    # manager). End them, so the tests meet the prefix as a user's next session does.
    HOME="$BRIVOLAN_WINEHOME" wineboot --shutdown </dev/null >/dev/null 2>&1 || true
    HOME="$BRIVOLAN_WINEHOME" wineserver -k </dev/null >/dev/null 2>&1 || true
    HOME="$BRIVOLAN_WINEHOME" wineserver -w </dev/null >/dev/null 2>&1 || true
  fi
  # Its standard streams go nowhere: a wineserver holding a pipe hangs the caller.
  HOME="$BRIVOLAN_WINEHOME" wineserver -p </dev/null >/dev/null 2>&1 || true
  # Start the prefix's services now, detached from any pipe: started by a test inside
  # a pipeline they would keep the pipe open after the test ends.
  HOME="$BRIVOLAN_WINEHOME" wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
}

brivolan_wine_stop() {
  HOME="$BRIVOLAN_WINEHOME" wineserver -k </dev/null >/dev/null 2>&1 || true
  if [ -n "${BRIVOLAN_XVFB_PID:-}" ]; then
    kill "$BRIVOLAN_XVFB_PID" 2>/dev/null || true
    wait "$BRIVOLAN_XVFB_PID" 2>/dev/null || true
  fi
}
