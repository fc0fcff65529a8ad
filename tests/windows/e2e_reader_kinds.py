#!/usr/bin/python3
"""End to end on Windows (under Wine): runs of four files with readers that do not end after
printing.

    e2e_reader_kinds.py --program Quillmere.exe --driver win32_e2e_driver.exe \\
        --reader AcroRd32.exe --kind stay|hand-over|hand-over-to-earlier

The reader stand-in, told by the file "AcroRd32.mode" beside it, stays running after printing
("stay"), or hands each file to a copy already running and ends at once ("hand-over"); with
"hand-over-to-earlier" a copy was started before the run, so every copy the run starts hands its
file to that one. Wine's spooler lists no jobs, so the run waits for each reader at most
ReaderWaitSeconds (3 here). Then: the run finished with "Done." only; four jobs on B, byte for
byte the files, in list order; none on A; A is the default again; no copy the run started is
still running; the copy started before the run still is.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
import wine_driver  # noqa: E402
from e2e_print_run import Pdf  # noqa: E402
from wine_driver import Jobs, WindowsPath  # noqa: E402

NAMES = ["one.pdf", "two words.pdf", "three.pdf", "four.pdf"]


def Fail(why):
    wine_driver.Fail("e2e_reader_kinds", why)


def RunStartedReaders(prefix):
    """The reader copies in this Wine prefix started with a file to print (the run's), by their
    process ids and command lines."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as cmdline:
                line = cmdline.read().replace(b"\0", b" ")
            with open("/proc/%s/environ" % pid, "rb") as environ:
                ours = b"WINEPREFIX=" + prefix.encode() in environ.read().split(b"\0")
        except OSError:
            continue
        if ours and b"AcroRd32.exe" in line and b" /p " in line:
            found.append((int(pid), line.decode(errors="replace")))
    return found


def Main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--reader", required=True)
    parser.add_argument("--kind", required=True, choices=["stay", "hand-over",
                                                          "hand-over-to-earlier"])
    args = parser.parse_args()
    prefix = os.environ.get("WINEPREFIX")
    server = os.environ.get("QUILLMERE_WINE_PRINT_SERVER_DIR")
    if not prefix or not server or not os.environ.get("DISPLAY"):
        Fail("run through scripts/test-windows: it gives the Wine prefix, display and print server")

    readerFolder = os.path.join(prefix, "drive_c", "Program Files (x86)", "Adobe", "Reader")
    reader = os.path.join(readerFolder, "AcroRd32.exe")
    work = tempfile.mkdtemp(prefix="qm-e2e-")
    earlier = None
    try:
        os.makedirs(readerFolder, exist_ok=True)
        shutil.copy(args.reader, reader)
        with open(os.path.join(readerFolder, "AcroRd32.mode"), "w") as mode:
            mode.write(args.kind.replace("-to-earlier", ""))
        files = {}
        for name in NAMES:
            files[name] = Pdf(name)
            with open(os.path.join(work, name), "wb") as out:
                out.write(files[name])
        queues = {queue: os.path.join(server, "out", queue) for queue in ("A", "B")}
        before = {queue: Jobs(folder) for queue, folder in queues.items()}
        if args.kind == "hand-over-to-earlier":
            earlier = subprocess.Popen(["wine", reader], stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        os.environ["QUILLMERE_E2E_READER_WAIT"] = "3"
        seen = wine_driver.RunDriver(
            "e2e_reader_kinds", args.driver,
            [WindowsPath(args.program), WindowsPath(work), "B"] + NAMES, work)

        problems = []
        if seen.get("message") != ["Done."]:
            problems.append("the messages were %r, not only \"Done.\"" % seen.get("message"))
        if seen.get("default") != ["A"]:
            problems.append("the default printer afterwards is %r, not A" % seen.get("default"))
        # The queue's backend writes each job soon after the spooler took it.
        deadline = time.monotonic() + 30
        while True:
            newJobs = {queue: [job for job in Jobs(folder) if job not in before[queue]]
                       for queue, folder in queues.items()}
            left = RunStartedReaders(prefix)
            if (len(newJobs["B"]) >= len(NAMES) and not left) or time.monotonic() > deadline:
                break
            time.sleep(0.05)
        if newJobs["A"]:
            problems.append("printer A got jobs: %r" % newJobs["A"])
        printed = []
        for job in newJobs["B"]:
            with open(os.path.join(queues["B"], job), "rb") as data:
                printed.append(data.read())
        if printed != [files[name] for name in NAMES]:
            problems.append("printer B got %d jobs, not the %d files byte for byte in list order"
                            % (len(printed), len(NAMES)))
        if left:
            problems.append("reader copies the run started still run: %r" % left)
        if earlier is not None and earlier.poll() is not None:
            problems.append("the reader started before the run was ended")
        if problems:
            Fail("; ".join(problems))
        print("e2e_reader_kinds %s: 4 jobs on B in list order, byte-identical; none on A; A the "
              "default again; \"Done.\" the only message; the run's readers gone%s"
              % (args.kind, "; the earlier reader still running" if earlier else ""))
    finally:
        if earlier is not None:
            earlier.kill()
            earlier.wait()
        shutil.rmtree(os.path.join(prefix, "drive_c", "Program Files (x86)", "Adobe"),
                      ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    Main()
