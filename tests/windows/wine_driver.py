"""What the end-to-end tests under Wine share: paths as the program sees them, the reader
stand-in where Adobe's reader would be, the jobs of a queue of the private print server, and
running the driver (win32_e2e_driver.exe), which works Quillmere.exe as a person would and reports
what it saw, one "what: text" line each."""

import os
import shutil
import subprocess
import sys
import time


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


def ReaderFolder(prefix):
    """Where the 32-bit reader installs itself, below the prefix's "Program Files (x86)\\Adobe",
    as a 64-bit Quillmere.exe must find it there."""
    return os.path.join(prefix, "drive_c", "Program Files (x86)", "Adobe", "Reader")


def PlaceReader(prefix, reader):
    folder = ReaderFolder(prefix)
    os.makedirs(folder, exist_ok=True)
    shutil.copy(reader, os.path.join(folder, "AcroRd32.exe"))


def RemoveReader(prefix):
    shutil.rmtree(os.path.dirname(ReaderFolder(prefix)), ignore_errors=True)


def Jobs(folder):
    """The job files of a queue, oldest first (their names are the job numbers)."""
    if not os.path.isdir(folder):
        return []
    return sorted((name for name in os.listdir(folder) if name.endswith(".pdf")),
                  key=lambda name: int(name.split(".")[0]))


def Printed(folder, before, count):
    """The contents of the jobs that joined the queue's folder since `before` (its Jobs() then):
    the reader hands each job over before it ends, and the queue's backend writes it soon after,
    so this waits up to 30 s for `count` of them."""
    deadline = time.monotonic() + 30
    while True:
        new = [job for job in Jobs(folder) if job not in before]
        if len(new) >= count or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    printed = []
    for job in new:
        with open(os.path.join(folder, job), "rb") as data:
            printed.append(data.read())
    return printed
