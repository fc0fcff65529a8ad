#!/usr/bin/python3
"""The main window lies wholly on a screen too small for its design size.

Starts quillmere at 200 % (QT_SCALE_FACTOR=2) on a virtual display of 1280 x 800 pixels, where
the window's design size is taller than the screen, and reads the main window's place and size
from the display server: the whole window, title bar and menu bar included, must lie on the
screen, as large as the screen allows in the direction that did not fit.

    dbus-run-session -- /usr/bin/python3 window_fits_test.py --program BIN
"""

import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from desktop_session import Main, Expect, Home, OutputOnFailure, Session  # noqa: E402

SCREEN = (1280, 800)


def Geometry(window):
    """The main window's place and size on the display, in the display's pixels."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                            str(window.appPid), "--name", "^Quillmere$"],
                           env=window.env, capture_output=True, text=True, timeout=20)
    ids = found.stdout.split()
    Expect(len(ids) == 1, f"expected one main window on the display, found {ids}")
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", ids[0]], env=window.env,
                           capture_output=True, text=True, check=True, timeout=20).stdout
    values = dict(line.split("=", 1) for line in shell.split())
    return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def RunTest(args, workDir):
    home = Home(workDir, None, {"ShowAgain": 1})
    home.env["QT_SCALE_FACTOR"] = "2"
    session = Session(workDir, home.env)
    try:
        with OutputOnFailure(session):
            session.StartDisplay(f"{SCREEN[0]}x{SCREEN[1]}")
            session.StartAccessibilityBus()
            _, window = home.Start(session, args.program)
            x, y, width, height = window.Wait("the window in its place", lambda: Geometry(window))
            print(f"the main window: {width} x {height} at ({x}, {y}) on {SCREEN[0]} x "
                  f"{SCREEN[1]}")
            Expect(x >= 0 and y >= 0 and x + width <= SCREEN[0] and y + height <= SCREEN[1],
                   "the window does not lie wholly on the screen")
            Expect(height == SCREEN[1], "the window, too tall for the screen, is not as tall as "
                   f"the screen allows: {height}")
            # The pointer's menu clicks go by the bus's unscaled places: the window is ended as
            # a logout ends it.
    finally:
        session.Close()


if __name__ == "__main__":
    sys.exit(Main(__doc__, [("--program", "the quillmere executable")], RunTest, "qm-fits-"))
