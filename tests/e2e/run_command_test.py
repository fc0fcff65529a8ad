#!/usr/bin/python3
"""The README's run command on a machine where no print server answers.

Starts scripts/run (with --no-build: the build folder's program) with a home of its own, a
display (Xvfb) and a print server address where nothing listens. The command must start its
private print server and the program; then, with the pointer and the keyboard: Help > Load
Sample/Example Files, "No", "Start Printing", Return on "Done.", File > Exit.

Checks: the command's first line names the output folder; the sample files landed there as
PDF files, in list order, byte for byte; the command ended with status 0 once the program had
ended, and its print server is gone with its folder; the printer switch stayed out of the
user's ~/.cups; the settings stayed in the user's configuration folder.

    dbus-run-session -- /usr/bin/python3 run_command_test.py --run-script scripts/run
        --build-dir BUILD
"""

import glob
import os
import stat
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from desktop_session import (Main, CheckNothingOpened, CheckPlacement, CompareFiles,  # noqa: E402
                             DesktopEnvironment, Expect, Extents, ReadIni, SampleFiles, Session,
                             Window, WriteOpenerStub, WriteSettings)

START_TIMEOUT_S = 30.0  # the private print server, then the program
# After the program ends, the command lets finished jobs through and stops its server.
STOP_TIMEOUT_S = 45.0


def SessionFolders(runtime):
    """The folders scripts/run keeps in the runtime folder (the program's own files there, its
    window's socket and its run lock, are no folders)."""
    return [path for path in glob.glob(os.path.join(runtime, "quillmere-*")) if os.path.isdir(path)]


def SchedulersUnder(folder):
    """PIDs of processes whose program lies below `folder` (a print server left behind)."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                if os.readlink(f"/proc/{entry}/exe").startswith(folder + os.sep):
                    found.append(int(entry))
            except OSError:
                pass
    return found


def RunTest(args, workDir):
    buildDir = os.path.abspath(args.build_dir)
    samples = SampleFiles(os.path.join(buildDir, "bin"))

    home = os.path.join(workDir, "home")
    runtime = os.path.join(workDir, "runtime")
    stubs = os.path.join(workDir, "stubs")
    opened = os.path.join(workDir, "opened.txt")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    WriteOpenerStub(stubs, opened)
    env = DesktopEnvironment(home, runtime, stubs)
    env.update({
        "QUILLMERE_BUILD_DIR": buildDir,
        "CUPS_SERVER": os.path.join(workDir, "no-print-server.sock"),  # nothing answers
    })
    outputFolder = os.path.join(home, "Quillmere-Output")
    settingsFile = os.path.join(home, ".config", "Orvendal", "Quillmere.ini")
    WriteSettings(settingsFile, {"ShowAgain": 1})

    session = Session(workDir, env)
    try:
        session.StartDisplay()
        session.StartAccessibilityBus()
        session.StartProgram([os.path.abspath(args.run_script), "--no-build"],
                             stopSeconds=STOP_TIMEOUT_S)
        window = Window(session)
        window.WaitUntilShown(timeout=START_TIMEOUT_S)
        # The private print server lives in a folder only this user can enter, with the log of
        # its start inside; nothing of it lies beside that folder.
        sessions = SessionFolders(runtime)
        Expect(len(sessions) == 1, f"in {runtime}: {os.listdir(runtime)}")
        mode = stat.S_IMODE(os.stat(sessions[0]).st_mode)
        Expect(mode == 0o700, f"{sessions[0]} has mode {mode:o}")
        Expect(sorted(os.listdir(sessions[0])) == ["server", "start.log"],
               f"in {sessions[0]}: {os.listdir(sessions[0])}")
        window.Wait("the virtual printer in the printer list",
                    lambda: window.ComboText() == "PDF")
        window.LoadSamplesAndPrint()
        finalExtents = Extents(window.frame)
        window.ChooseMenuItem("File", "Exit")
        status = session.WaitForProgramEnd("scripts/run after File > Exit",
                                           timeout=STOP_TIMEOUT_S)
        Expect(status == 0, f"scripts/run ended with status {status}")
        output = session.ProgramOutput()
    except BaseException:
        output = session.ProgramOutput()
        if output:
            print("--- scripts/run's output ---\n" + output, file=sys.stderr)
        raise
    finally:
        session.Close()
        # Whatever happened, no print server of this test keeps running.
        for folder in glob.glob(os.path.join(runtime, "quillmere-*", "server")):
            if os.path.isdir(folder):
                subprocess.run([os.path.join(os.path.dirname(args.run_script), "print-server"),
                                "stop", folder], timeout=30)

    lines = output.splitlines()
    Expect(lines and f"{outputFolder}/" in lines[0],
           f"the first line does not name {outputFolder}/: {lines[:1]}")
    Expect("started a private one" in output, f"no private print server started:\n{output}")

    expectedNames = [f"{number:06d} {os.path.splitext(os.path.basename(sample))[0]}.pdf"
                     for number, sample in enumerate(samples, start=1)]
    names = sorted(os.listdir(outputFolder)) if os.path.isdir(outputFolder) else []
    Expect(names == expectedNames, f"in {outputFolder}: {names}, expected {expectedNames}")
    CompareFiles([os.path.join(outputFolder, name) for name in names], samples, outputFolder)

    Expect(not SessionFolders(runtime),
           "the private print server's folder is still there")
    Expect(not SchedulersUnder(runtime), "the private print server is still running")
    Expect(not os.path.exists(os.path.join(home, ".cups")),
           "the default printer switch reached the user's ~/.cups")
    settings = ReadIni(settingsFile)
    Expect(settings.get("ShowAgain") == "1", f"ShowAgain is {settings.get('ShowAgain')!r}")
    CheckPlacement(settings, finalExtents)
    CheckNothingOpened(opened, os.path.dirname(samples[0]))
    print(f"printed into {outputFolder}: " + ", ".join(names))


if __name__ == "__main__":
    sys.exit(Main(__doc__, [
        ("--run-script", "scripts/run"),
        ("--build-dir", "the build folder it should use"),
    ], RunTest, "qm-run-"))
