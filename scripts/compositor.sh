#!/bin/sh
# A compositing manager around the tests that take screenshots of layered windows, so
# their per-pixel alpha shows. Usage: compositor.sh start|stop PIDFILE
# Without a display or xcompmgr the screenshots are taken without blending.
set -u
case "$1" in
  start)
    [ -n "${DISPLAY:-}" ] && command -v xcompmgr >/dev/null 2>&1 || exit 0
    xcompmgr </dev/null >/dev/null 2>&1 &
    echo $! >"$2"
    sleep 0.5
    ;;
  stop)
    [ -f "$2" ] && kill "$(cat "$2")" 2>/dev/null
    rm -f "$2"
    ;;
esac
exit 0
