"""What the end-to-end tests under Wine share: paths as the program sees them, and running the
driver (win32_e2e_driver.exe), which works Quillmere.exe as a person would and reports what it
saw, one "what: text" line each."""

import os
import subprocess
import sys


def Fail(test, why):
    print(f"{test}: {why}", file=sys.stderr)
    sys.exit(1)


def WindowsPath(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def RunDriver(test, driver, arguments, work):
    """Runs the driver with these arguments and returns what it saw: for each "what", the texts
    in the order they came. Fails the test when the driver could not do its steps."""
    report = os.path.join(work, "seen.txt")
    # Into a file, not a pipe: a Wine process that outlives the driver would hold a pipe open.
    with open(report, "wb") as out:
        finished = subprocess.run(["wine", driver] + arguments, stdin=subprocess.DEVNULL,
                                  stdout=out, stderr=subprocess.DEVNULL, timeout=150)
    with open(report, encoding="utf-8") as out:
        lines = [line.rstrip("\r\n") for line in out]
    print("\n".join(lines))
    if finished.returncode != 0:
        Fail(test, "the driver could not do its steps")
    seen = {}
    for line in lines:
        what, _, text = line.partition(": ")
        seen.setdefault(what, []).append(text)
    return seen
