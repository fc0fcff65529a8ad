"""The stage of the scripts that film or photograph the real program (scripts/screenshot,
scripts/record-demo) with the end-to-end tools.

The outer stage installs what the script needs and builds the program, then runs the script
again, as the inner stage, in a D-Bus session of its own (the accessibility bus lives there).
The inner stage gets a work folder, a home folder, a private print server and the program on a
virtual display; it hands its results back through a folder that the outer stage copies into the
source tree. A home under /home (a user's usual place, as a picture should show it) and an
installed program folder /usr/lib/quillmere are laid over the real folders in a mount namespace
of the inner stage's own, so nothing of the real /home or /usr/lib changes.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from desktop_session import (DesktopEnvironment, Expect, Session, WaitFor, Window,
                             WriteOpenerStub, WriteSettings)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STAGE_VARIABLE = "QUILLMERE_SCRIPT_STAGE"
RESULTS_VARIABLE = "QUILLMERE_SCRIPT_RESULTS"
PRINT_TIMEOUT_S = 60.0
INSTALLED_PROGRAM_FOLDER = "/usr/lib/quillmere"


def InstallMissing(packages):
    """Installs the Debian packages that are not there yet (apt-get, as scripts/setup does)."""
    missing = [name for name in packages
               if subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status}", name],
                                 capture_output=True, text=True).stdout != "installed"]
    if not missing:
        return
    asRoot = [] if os.getuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    print(f"installing {' '.join(missing)}")
    subprocess.run(asRoot + ["apt-get", "update", "-qq"], env=env, check=True)
    subprocess.run(asRoot + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"]
                   + missing, env=env, check=True, stdout=subprocess.DEVNULL)


class ScriptStage:
    """In the outer stage the constructor does its work and ends the process with the inner
    stage's status; in the inner stage it returns, ready for StartProgram()."""

    def __init__(self, scriptFile, extraPackages=(), home=None, installed=False):
        """home: a folder below /home for the user's home; installed: run the program as the
        package installs it, from /usr/lib/quillmere, instead of from the build folder."""
        if os.environ.get(STAGE_VARIABLE) != "inner":
            sys.exit(self._RunOuter(scriptFile, extraPackages, home is not None or installed))
        self.buildDir = os.environ.get("QUILLMERE_BUILD_DIR", os.path.join(ROOT, "build"))
        self.results = os.environ[RESULTS_VARIABLE]
        self.workDir = tempfile.mkdtemp(prefix="qm-stage-")
        self.overlays = []
        self.printServer = None
        self.printed = os.path.join(self.workDir, "printed")
        if home is None:
            self.home = os.path.join(self.workDir, "home")
        else:
            self._LayOver("/home")
            self.home = home
        os.makedirs(self.home, exist_ok=True)
        if installed:
            self.program = self._Install()
        else:
            self.program = os.path.join(self.buildDir, "bin", "quillmere")

    @staticmethod
    def _RunOuter(scriptFile, extraPackages, ownHome):
        InstallMissing(extraPackages)
        subprocess.run([os.path.join(ROOT, "scripts", "setup")], check=True)
        subprocess.run([os.path.join(ROOT, "scripts", "build")], check=True)
        results = tempfile.mkdtemp(prefix="qm-results-")
        try:
            argv = ["dbus-run-session", "--", "/usr/bin/python3", os.path.abspath(scriptFile)]
            if ownHome:
                argv = (["unshare", "--mount", "--propagation", "private"]
                        + ([] if os.getuid() == 0 else ["--map-root-user"]) + argv)
            env = dict(os.environ, **{STAGE_VARIABLE: "inner", RESULTS_VARIABLE: results})
            status = subprocess.run(argv + sys.argv[1:], env=env).returncode
            if status == 0:
                # Results mirror the source tree: results/docs/x.png becomes ROOT/docs/x.png.
                for folder, _, names in os.walk(results):
                    for name in names:
                        source = os.path.join(folder, name)
                        target = os.path.join(ROOT, os.path.relpath(source, results))
                        os.makedirs(os.path.dirname(target), exist_ok=True)
                        shutil.copyfile(source, target)
                        print(f"wrote {os.path.relpath(target, ROOT)}")
            return status
        finally:
            shutil.rmtree(results, ignore_errors=True)

    def _LayOver(self, folder):
        """An overlay on `folder`, seen only inside this mount namespace: what is made there
        lands in the work folder, and the real folder (maybe holding the source tree) stays
        readable below it."""
        name = folder.strip("/").replace("/", "-")
        upper = os.path.join(self.workDir, f"{name}-upper")
        work = os.path.join(self.workDir, f"{name}-work")
        os.makedirs(upper)
        os.makedirs(work)
        subprocess.run(["mount", "-t", "overlay", "overlay", "-o",
                        f"lowerdir={folder},upperdir={upper},workdir={work}", folder], check=True)
        self.overlays.append(folder)

    def _Install(self):
        """The build's install layout, with its program folder where the package puts it."""
        prefix = os.path.join(self.workDir, "prefix")
        subprocess.run(["cmake", "--install", self.buildDir, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        self._LayOver(os.path.dirname(INSTALLED_PROGRAM_FOLDER))
        shutil.rmtree(INSTALLED_PROGRAM_FOLDER, ignore_errors=True)
        shutil.copytree(os.path.join(prefix, "lib", "quillmere"), INSTALLED_PROGRAM_FOLDER,
                        symlinks=True)
        return os.path.join(INSTALLED_PROGRAM_FOLDER, "quillmere")

    def Result(self, relativePath):
        """Where the inner stage writes a file that belongs at ROOT/relativePath."""
        path = os.path.join(self.results, relativePath)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    def StartProgram(self, queues="PDF", settings=None):
        """The private print server (its first queue the default, jobs landing in one folder as
        "<job> <title>.pdf"), then the program on a virtual display with the given settings
        (by default without its splash window). Returns the session and the shown window."""
        self.printServer = os.path.join(self.workDir, "cups")
        subprocess.run([os.path.join(ROOT, "scripts", "print-server"), "start", "--queues", queues,
                        "--out", self.printed, self.printServer], check=True)
        runtime = os.path.join(self.workDir, "runtime")
        os.makedirs(runtime, mode=0o700)
        stubs = os.path.join(self.workDir, "stubs")
        WriteOpenerStub(stubs, os.path.join(self.workDir, "opened.txt"))
        env = DesktopEnvironment(self.home, runtime, stubs)
        env["CUPS_SERVER"] = os.path.join(self.printServer, "run", "cups.sock")
        WriteSettings(os.path.join(self.home, ".config", "Orvendal", "Quillmere.ini"),
                      settings if settings is not None else {"ShowAgain": 1})
        session = Session(self.workDir, env)
        session.StartDisplay()
        session.StartAccessibilityBus()
        program = session.StartProgram([self.program])
        window = Window(session, appPid=program.pid)
        window.WaitUntilShown()
        return session, window

    def PrintedFiles(self, count):
        """The files the print server stored, in job order, once `count` of them are there."""
        def Done():
            names = sorted(os.listdir(self.printed)) if os.path.isdir(self.printed) else []
            return names if len(names) >= count else None
        names = WaitFor(f"{count} printed files in {self.printed}", Done, timeout=PRINT_TIMEOUT_S)
        Expect(len(names) == count, f"printed {names}, expected {count} files")
        return [os.path.join(self.printed, name) for name in names]

    def Close(self):
        if self.printServer is not None:
            subprocess.run([os.path.join(ROOT, "scripts", "print-server"), "stop",
                            self.printServer])
        for folder in reversed(self.overlays):
            subprocess.run(["umount", "--lazy", folder])  # still in use by this process
        shutil.rmtree(self.workDir, ignore_errors=True)
