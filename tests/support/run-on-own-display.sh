#!/bin/sh
# Runs one test program with an X server of its own, started for it and ended after it:
#   run-on-own-display.sh PROGRAM [ARGUMENT...]
#
# Window tests need what only one client of a display holds at a time. JUCE closes an open popup
# menu once no window of its process has the keyboard focus, and a click made by the X server
# lands on whichever window is on top at that point. CTest runs every test as a process of its
# own, many at once, so on a shared display one test's window takes the focus or the click from
# another's. Here no other process ever sees the test's display.
set -u

workdir=$(mktemp -d "${TMPDIR:-/tmp}/vek-display.XXXXXX") || exit 1
server=""
program=""

# Ends the program, if a signal cut it short, and the server, and leaves no file behind.
finish()
{
    for process in $program $server; do
        kill "$process" 2>/dev/null
        wait "$process" 2>/dev/null
    done

    rm -rf "$workdir"
}

trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

mkfifo "$workdir/display" || exit 1

# The server takes the first free display number itself, atomically, and writes it to the pipe
# once it accepts clients: parallel runs never race for a number and never connect too early.
# The screen is the one the tests were written for. Nothing here draws with OpenGL, and leaving
# GLX out halves the server's start-up time. The server stays as it is between the program's
# connections instead of resetting whenever the last one closes.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -extension GLX -noreset \
    3>"$workdir/display" 2>"$workdir/server.log" &
server=$!

number=""
read -r number <"$workdir/display"

if [ -z "$number" ]; then
    echo "run-on-own-display: the X server did not start:" >&2
    cat "$workdir/server.log" >&2
    exit 1
fi

DISPLAY=":$number"
export DISPLAY
unset XAUTHORITY

# In the background, so that a signal to this script is acted on at once and not only after the
# program ends. The program's exit status is the script's.
"$@" &
program=$!
wait "$program"
status=$?
program=""
exit "$status"
