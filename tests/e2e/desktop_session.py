"""Drives the real Quillmere window on a virtual display, the way a person would.

The window is found and read through the accessibility bus (AT-SPI): controls by role and
caption, as a user sees them. Clicks and keys go through the X server (xdotool), so they take
the same road as a user's. The tests run inside their own D-Bus session (dbus-run-session),
start Xvfb and the accessibility bus themselves, and stop everything they started, also when
they fail or are killed.
"""

import argparse
import configparser
import contextlib
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TIMEOUT_S = 20.0  # for any one thing a test waits for
PRINT_RUN_TIMEOUT_S = 60.0  # a few sample files: each one reader run and a 2 s pause
RETURN_AGAIN_S = 1.0  # in a folder picker, a path completion may take the first Return
POLL_S = 0.05
SAMPLES_QUESTION = "Would you like this software to open the folder where these sample files"


class TestFailure(Exception):
    pass


def Expect(condition, message):
    if not condition:
        raise TestFailure(message)


def WaitFor(what, probe, timeout=TIMEOUT_S, alive=None):
    """Polls probe() until it returns something truthy and returns that; fails after timeout.

    alive(), when given, runs on every round, so that a program that died fails at once
    instead of at the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        if alive is not None:
            alive()
        try:
            result = probe()
        except GLib.Error:
            result = None  # the accessible went away mid-read; ask again
        if result:
            return result
        if time.monotonic() > deadline:
            raise TestFailure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL_S)


def NaturalKey(name):
    """The order in which the program lists a folder: case-insensitive, runs of digits by
    value, ties bytewise."""
    parts = re.split(r"(\d+)", name.casefold())
    return ([int(p) if p.isdigit() else p for p in parts], name.encode())


def SampleFiles(programFolder):
    """The sample files beside the program, in the order the program lists them."""
    folder = os.path.join(programFolder, "Samples")
    names = sorted(os.listdir(folder), key=NaturalKey)
    Expect(len(names) >= 2, f"too few sample files in {folder}: {names}")
    return [os.path.join(folder, name) for name in names]


def MakePdf(text):
    """A one-page PDF document that shows `text` (kept to letters, digits and blanks)."""
    text = re.sub(r"[^A-Za-z0-9 ._-]", "_", text)
    content = f"BT /F1 24 Tf 72 720 Td ({text}) Tj ET"
    objects = [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        f"<< /Length {len(content)} >>\nstream\n{content}\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    pdf = "%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(pdf))
        pdf += f"{number} 0 obj\n{body}\nendobj\n"
    xref = len(pdf)
    pdf += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n"
    pdf += "".join(f"{offset:010d} 00000 n \n" for offset in offsets)
    pdf += f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n"
    return pdf.encode("ascii")


def ReadIni(path):
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    parser.optionxform = str  # keys keep their case, as the program writes them
    with open(path, encoding="utf-8") as ini:
        parser.read_file(ini)
    Expect(parser.has_section("Quillmere"), f"no [Quillmere] group in {path}")
    return dict(parser.items("Quillmere"))


def WriteSettings(path, values):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as ini:
        ini.write("[Quillmere]\n")
        for key, value in values.items():
            ini.write(f"{key}={value}\n")


def CheckPlacement(settings, windowExtents):
    """Left/Top/Width/Height written at the close, in twips (15 per pixel). Without a window
    manager the outer size is the window's own."""
    placement = {}
    for key in ("Left", "Top", "Width", "Height"):
        value = settings.get(key, "")
        Expect(re.fullmatch(r"-?\d+", value) is not None, f"{key} is {value!r}")
        placement[key] = int(value)
    _, _, width, height = windowExtents
    Expect((placement["Width"], placement["Height"]) == (width * 15, height * 15),
           f"placement {placement} for a window of {width} x {height} pixels")


def WriteOpenerStub(folder, log):
    """An xdg-open that writes down what it was given instead of opening it: whatever the
    program hands to the desktop (the samples folder, the maker's page on one start in a
    hundred) stays inside the test."""
    os.makedirs(folder, exist_ok=True)
    stub = os.path.join(folder, "xdg-open")
    with open(stub, "w") as script:
        script.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >>"{log}"\n')
    os.chmod(stub, 0o755)


def DesktopEnvironment(home, runtime, stubs):
    """This process's environment without anything of a real desktop or printer choice."""
    env = {name: value for name, value in os.environ.items()
           if name not in ("LPDEST", "PRINTER", "DISPLAY", "WAYLAND_DISPLAY", "BROWSER",
                           "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "XDG_SESSION_TYPE",
                           "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "SESSION_MANAGER",
                           "XAUTHORITY", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                           "XDG_CACHE_HOME", "XDG_STATE_HOME", "CUPS_SERVER",
                           "CUPS_SERVERROOT")}
    env.update({
        "HOME": home,
        "XDG_RUNTIME_DIR": runtime,
        "PATH": stubs + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
        "QT_QPA_PLATFORM": "xcb",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "LC_ALL": "C.UTF-8",
    })
    return env


def _DieWithParent():
    # Children get TERM when this process ends, even if it is killed outright.
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Session:
    """Xvfb, the accessibility bus and the program under test, each stopped by Close()."""

    def __init__(self, workDir, env):
        self.workDir = workDir
        self.env = env
        self.processes = []  # (Popen, seconds it may take to end), in start order
        self.program = None
        self.programLog = os.path.join(workDir, "program.log")

    def _Start(self, argv, stopSeconds=5, env=None, **kwargs):
        process = subprocess.Popen(argv, env=env or self.env, preexec_fn=_DieWithParent,
                                   **kwargs)
        self.processes.append((process, stopSeconds))
        return process

    def StartDisplay(self, size="1280x1024"):
        readEnd, writeEnd = os.pipe()
        self._Start(["Xvfb", "-displayfd", str(writeEnd), "-screen", "0", f"{size}x24",
                     "-nolisten", "tcp", "-noreset"],
                    pass_fds=[writeEnd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(writeEnd)
        with os.fdopen(readEnd) as announced:
            number = announced.readline().strip()  # written once the server takes clients
        Expect(number.isdigit(), "Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        # This process's own accessibility client and xdotool use the same display.
        os.environ["DISPLAY"] = self.env["DISPLAY"]

    def StartAccessibilityBus(self):
        self._Start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["gdbus", "wait", "--session", "--timeout", "20", "org.a11y.Bus"],
                       env=self.env, check=True, timeout=30)

    def StartProgram(self, argv, stopSeconds=5, env=None):
        """Starts the program under test, in this session's environment or in `env` (another
        home, say) on this session's display and buses."""
        if env is not None:
            env = dict(env, DISPLAY=self.env["DISPLAY"])
            for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
                if name in self.env:
                    env[name] = self.env[name]
        with open(self.programLog, "ab") as log:
            self.program = self._Start(argv, stopSeconds, cwd=self.workDir,
                                       stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, env=env or self.env)
        return self.program

    def CheckProgramRunning(self):
        status = self.program.poll()
        if status is not None:
            raise TestFailure(f"{self.program.args[0]} ended early with status {status}")

    def WaitForProgramEnd(self, what, timeout=TIMEOUT_S):
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"{what} did not end within {timeout:.0f} s")

    def ProgramOutput(self):
        try:
            with open(self.programLog, errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    def Close(self):
        for process, stopSeconds in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=stopSeconds)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def Find(root, role, name=None, predicate=None):
    """Depth-first search for the first accessible with this role (and name)."""
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        if (node.get_role_name() == role and (name is None or node.get_name() == name)
                and (predicate is None or predicate(node))):
            return node
        stack.extend(node.get_child_at_index(i)
                     for i in reversed(range(node.get_child_count())))
    return None


def LabelTexts(root):
    texts = []
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        if node.get_role_name() == "label" and node.get_name():
            texts.append(node.get_name())
        stack.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
    return texts


def States(node):
    node.clear_cache()
    return node.get_state_set()


def Showing(node):
    states = States(node)
    return states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)


def Extents(node):
    box = node.get_extents(Atspi.CoordType.SCREEN)
    return box.x, box.y, box.width, box.height


class Window:
    """The program's main window and its message boxes, with the pointer and the keyboard."""

    def __init__(self, session, appPid=None):
        self.session = session
        self.env = session.env
        self.alive = session.CheckProgramRunning
        self.appPid = appPid  # None: the one "quillmere" on this test's own bus
        self.app = None
        self.frame = None

    def _Application(self):
        desktop = Atspi.get_desktop(0)
        desktop.clear_cache()
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None:
                continue
            if (app.get_process_id() == self.appPid if self.appPid is not None
                    else app.get_name() == "quillmere"):
                return app
        return None

    def TopLevels(self, role):
        self.app.clear_cache()
        found = []
        for i in range(self.app.get_child_count()):
            child = self.app.get_child_at_index(i)
            if child is not None and child.get_role_name() == role:
                found.append(child)
        return found

    def WaitUntilShown(self, timeout=TIMEOUT_S):
        self.app = WaitFor("the program on the accessibility bus", self._Application,
                           timeout=timeout, alive=self.alive)
        self.frame = WaitFor("the main window \"Quillmere\"",
                             lambda: next((f for f in self.TopLevels("frame")
                                           if f.get_name() == "Quillmere" and Showing(f)),
                                          None),
                             timeout=timeout, alive=self.alive)
        return self.frame

    def Wait(self, what, probe, timeout=TIMEOUT_S):
        return WaitFor(what, probe, timeout=timeout, alive=self.alive)

    def Find(self, role, name=None, predicate=None):
        node = Find(self.frame, role, name, predicate)
        Expect(node is not None, f"no {role} {name or ''} on the main window")
        return node

    def Menu(self, caption):
        return self.Find("menu item", caption, lambda node: node.get_child_count() > 0)

    def Xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=20)

    def Click(self, node, what):
        """Moves the pointer to the middle of a showing control and clicks it."""
        Expect(node is not None, f"no {what} to click")
        self.Wait(f"{what} to show", lambda: Showing(node) and Extents(node)[2] > 0)
        x, y, width, height = Extents(node)
        self.Xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2),
                     "click", "1")

    def Press(self, node, what):
        """Presses a control through the accessibility bus, as a screen reader does: the press
        reaches that control whatever lies on top of it."""
        Expect(node is not None, f"no {what} to press")
        action = node.get_action_iface()
        Expect(action is not None and action.get_n_actions() > 0, f"{what} cannot be pressed")
        action.do_action(0)

    def ChooseMenuItem(self, menu, item):
        menuNode = self.Menu(menu)
        self.Click(menuNode, f"the {menu} menu")
        self.Click(Find(menuNode, "menu item", item), f"{menu} > {item}")

    def WaitForAlert(self, what, text, timeout=TIMEOUT_S):
        """The message box titled "Quillmere" whose text starts with `text`; any other box
        that shows up meanwhile (an error report) fails the test with its text."""
        def Probe():
            for alert in self.TopLevels("alert"):
                texts = LabelTexts(alert)
                if alert.get_name() == "Quillmere" and any(t.startswith(text) for t in texts):
                    return alert
                if texts:
                    raise TestFailure(f"unexpected message box \"{alert.get_name()}\" while "
                                      f"waiting for {what}: {' / '.join(texts)}")
            return None
        return self.Wait(what, Probe, timeout=timeout)

    def WaitForNoAlert(self, what):
        self.Wait(what, lambda: not self.TopLevels("alert"))

    def ComboText(self):
        combo = self.Find("combo box")
        combo.clear_cache()
        return combo.get_name()

    def OptionsTabInFront(self):
        return Showing(self.Find("panel", "Select Printer"))

    def ShowTab(self, caption):
        self.Click(self.Find("page tab", caption), f"the \"{caption}\" tab")

    def FileRows(self):
        """The list's rows, or None while the "Files" tab is not in front (a hidden list is
        not laid out, so its rows cannot be read)."""
        tree = self.Find("tree")
        tree.clear_cache()
        if not Showing(tree):
            return None
        return [tree.get_accessible_at(row, 0).get_name() for row in range(tree.get_n_rows())]

    def WaitForRows(self, expected):
        try:
            self.Wait("the rows on the \"Files\" tab", lambda: self.FileRows() == expected)
        except TestFailure as failure:
            raise TestFailure(f"{failure}; rows shown: {self.FileRows()}, "
                              f"expected: {expected}")

    def SampleRows(self):
        """Waits until the list shows the sample files of the program's folder, in folder
        order, and returns them."""
        samples = SampleFiles(os.path.dirname(os.path.realpath(self.session.program.args[0])))
        self.WaitForRows(samples)
        return samples

    def LoadSamples(self):
        """Help > Load Sample/Example Files, then "No" to the question about the folder."""
        self.ChooseMenuItem("Help", "Load Sample/Example Files")
        question = self.WaitForAlert("the question about the samples folder", SAMPLES_QUESTION)
        self.Click(Find(question, "push button", "No"), "the \"No\" button")
        self.WaitForNoAlert("the question to close")

    def Boxes(self):
        """Every message box on the screen, as (title, text) pairs."""
        return [(alert.get_name(), " / ".join(LabelTexts(alert)))
                for alert in self.TopLevels("alert")]

    def WaitForBox(self, what, title, text, timeout=TIMEOUT_S):
        """The message box with this title whose text holds `text`."""
        def Probe():
            for alert in self.TopLevels("alert"):
                if alert.get_name() == title and any(text in t for t in LabelTexts(alert)):
                    return alert
            return None
        try:
            return self.Wait(what, Probe, timeout=timeout)
        except TestFailure as failure:
            raise TestFailure(f"{failure}; boxes shown: {self.Boxes()}")

    def ClickOk(self, box):
        button = Find(box, "push button", "OK")
        self.Click(button, "the box's OK button")
        self.Wait("the box to close", lambda: box not in self.TopLevels("alert"))

    def AddFileWithDialog(self, path):
        """File > Add Files, the file's full path typed into the dialog, Return."""
        self.ChooseMenuItem("File", "Add Files")
        self.Wait("the open-file dialog",
                  lambda: any(d.get_name().startswith("Add File(s)")
                              for d in self.TopLevels("dialog")))
        # The file name field has the keyboard focus when the dialog opens.
        self.Xdotool("type", "--delay", "5", path)
        self.Xdotool("key", "Return")
        self.Wait("the open-file dialog to close",
                  lambda: not any(d.get_name().startswith("Add File(s)")
                                  for d in self.TopLevels("dialog")))

    def AddFolderWithPicker(self, folder, expectedRows):
        """"Add Folder", the folder's path typed into the folder picker, Return (twice if a path
        completion took the first), and the rows expected from it."""
        self.Click(self.Find("push button", "Add Folder"), "\"Add Folder\"")
        dialog = self.Wait("the folder picker", lambda: next(iter(self.TopLevels("dialog")), None))
        path = self.Wait("the folder picker's path field", lambda: Find(dialog, "text"))
        self.Click(path, "the folder picker's path field")
        self.Xdotool("key", "--clearmodifiers", "ctrl+a")
        self.Xdotool("type", "--delay", "20", folder)
        for _ in range(2):
            self.Xdotool("key", "--clearmodifiers", "Return")
            deadline = time.monotonic() + RETURN_AGAIN_S
            while self.TopLevels("dialog") and time.monotonic() < deadline:
                time.sleep(0.05)
        self.Wait("the folder picker to close", lambda: not self.TopLevels("dialog"))
        self.WaitForRows(expectedRows)

    def ChoosePrinter(self, name):
        """On the "Options" tab: the printer list opened with a click, the entry clicked."""
        self.ShowTab("Options")
        self.Wait("the \"Options\" tab in front", self.OptionsTabInFront)
        combo = self.Find("combo box")
        self.Click(combo, "the printer list")

        def Entry():
            for window in self.TopLevels("window") + [self.frame]:
                entry = Find(window, "list item", name)
                if entry is not None and Showing(entry):
                    return entry
            return None
        self.Click(self.Wait(f"printer {name} in the open list", Entry), f"printer {name}")
        self.Wait(f"printer {name} chosen", lambda: self.ComboText() == name)

    def LoadSamplesAndPrint(self):
        """Help > Load Sample/Example Files, "No", "Start Printing", Return on "Done."."""
        self.LoadSamples()
        self.Click(self.Find("push button", "Start Printing"), "\"Start Printing\"")
        done = self.WaitForAlert("\"Done.\"", "Done.", timeout=PRINT_RUN_TIMEOUT_S)
        ok = Find(done, "push button", "OK")
        Expect(ok is not None, "the \"Done.\" box has no OK button")
        # Keys go where X has put the focus: wait until the box holds it.
        self.Wait("the \"Done.\" box to take the keyboard focus",
                  lambda: States(done).contains(Atspi.StateType.ACTIVE)
                  and States(ok).contains(Atspi.StateType.FOCUSED))
        self.Xdotool("key", "--clearmodifiers", "Return")
        self.WaitForNoAlert("the \"Done.\" box to close")


class PrintServer:
    """A private print server of the test's own (scripts/print-server) with the given queues, the
    first the server's default; stopped by Close()."""

    def __init__(self, script, folder, queues, options=()):
        self.script = script
        self.folder = folder
        self.queues = list(queues)
        self.socket = os.path.join(folder, "run", "cups.sock")
        subprocess.run([script, "start", folder, "--queues", " ".join(self.queues), *options],
                       check=True, timeout=60, stdout=subprocess.DEVNULL)

    def Jobs(self, queue):
        """The jobs that reached the queue's printer, oldest first."""
        out = os.path.join(self.folder, "out", queue)
        if not os.path.isdir(out):
            return []
        return sorted(os.path.join(out, name) for name in os.listdir(out)
                      if re.fullmatch(r"\d+\.pdf", name))

    def AllJobs(self):
        return {queue: self.Jobs(queue) for queue in self.queues}

    def Close(self):
        subprocess.run([self.script, "stop", self.folder], timeout=60, check=False,
                       stdout=subprocess.DEVNULL)


class Home:
    """A fresh home for one case on a print server of the test's own (or, with server None, with
    no print server answering): its own settings (written before the program starts), no
    system-wide printer settings, an opener that only records what it is handed (self.opened)."""

    def __init__(self, folder, server, settings):
        self.server = server
        self.opened = os.path.join(folder, "opened.txt")
        self.home = os.path.join(folder, "home")
        runtime = os.path.join(folder, "runtime")
        clientRoot = os.path.join(folder, "cups-client")
        stubs = os.path.join(folder, "stubs")
        os.makedirs(self.home)
        os.makedirs(clientRoot)
        os.makedirs(runtime, mode=0o700)
        WriteOpenerStub(stubs, self.opened)
        self.env = DesktopEnvironment(self.home, runtime, stubs)
        self.env.update({
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "CUPS_SERVER": (server.socket if server is not None
                            else os.path.join(folder, "no-print-server.sock")),
            "CUPS_SERVERROOT": clientRoot,
        })
        self.settingsFile = os.path.join(self.home, ".config", "Orvendal", "Quillmere.ini")
        WriteSettings(self.settingsFile, settings)
        self.jobsBefore = server.AllJobs() if server is not None else {}

    def Start(self, session, program):
        """Starts the program in this home on the session's display; returns it and its window
        once shown."""
        process = session.StartProgram([program], env=self.env)
        window = Window(session, appPid=process.pid)
        window.WaitUntilShown()
        return process, window

    def NewJobs(self, queue):
        return [job for job in self.server.Jobs(queue) if job not in self.jobsBefore[queue]]

    def WaitForIdleServer(self):
        WaitFor("the print server to finish its jobs", lambda: Lpstat(self.env, "-o") == "")

    def ExpectPrintedOnlyOn(self, queue):
        for other in self.server.queues:
            Expect(other == queue or not self.NewJobs(other),
                   f"printed on {other}: {self.NewJobs(other)}")

    def ExpectServerDefaultInForce(self, when):
        """The server's default in force, the user's own settings naming none, no run record."""
        Expect(UserDefault(self.home) is None,
               f"{when}: the user's settings name {UserDefault(self.home)} as the default")
        default = Lpstat(self.env, "-d").strip()
        Expect(default == f"system default destination: {self.server.queues[0]}",
               f"{when}: {default!r}")
        Expect("RestorePrinter" not in ReadIni(self.settingsFile),
               f"{when}: the run's record is still in the settings")


def ExitProgram(session, window):
    """File > Exit, and the program ends with status 0."""
    try:
        window.ChooseMenuItem("File", "Exit")
    except TestFailure as failure:
        raise TestFailure(f"{failure}; boxes shown: {window.Boxes()}")
    status = session.WaitForProgramEnd("the program after File > Exit")
    Expect(status == 0, f"the program ended with status {status}")


@contextlib.contextmanager
def OutputOnFailure(session, what="the program"):
    """Shows what the program wrote when the block fails, then lets the failure through."""
    try:
        yield
    except BaseException:
        output = session.ProgramOutput()
        if output:
            print(f"--- {what}'s output ---\n" + output, file=sys.stderr)
        raise


def OnOwnPrintServer(args, workDir, queues, runCases):
    """Runs runCases(session, server) with a print server of the test's own (`queues`, the first
    the server's default; args.print_server_script starts it) and one display with its
    accessibility bus, on which each case starts its own program. Everything is stopped
    afterwards; when a case fails, the program's output is shown."""
    server = PrintServer(args.print_server_script, os.path.join(workDir, "cups"), queues)
    session = Session(workDir, DesktopEnvironment(workDir, workDir, workDir))
    try:
        with OutputOnFailure(session):
            session.StartDisplay()
            session.StartAccessibilityBus()
            runCases(session, server)
    finally:
        session.Close()
        server.Close()


def MainOnOwnPrintServer(doc, runTest):
    """Main() for a test that takes the program and scripts/print-server."""
    return Main(doc, [
        ("--program", "the quillmere executable"),
        ("--print-server-script", "scripts/print-server, to start a print server of its own"),
    ], runTest, "qm-e2e-")


def UserDefault(home):
    """The Default line of the user's own printer settings (~/.cups/lpoptions), or None."""
    try:
        with open(os.path.join(home, ".cups", "lpoptions")) as options:
            for line in options:
                if line.split()[:1] == ["Default"]:
                    return line.split()[1]
    except OSError:
        pass
    return None


def Lpstat(env, *args):
    result = subprocess.run(["lpstat", *args], env=env, capture_output=True, text=True,
                            timeout=30)
    return result.stdout


def CompareFiles(printed, originals, where):
    Expect(len(printed) == len(originals),
           f"{len(printed)} files on {where} for {len(originals)} sample files: {printed}")
    for out, original in zip(printed, originals):
        with open(out, "rb") as outFile, open(original, "rb") as originalFile:
            Expect(outFile.read() == originalFile.read(),
                   f"{os.path.basename(out)} on {where} is not {original}")


def CheckNothingOpened(log, samplesFolder):
    if os.path.exists(log):
        with open(log) as opened:
            handed = opened.read()
        Expect(samplesFolder not in handed, f"the samples folder was opened: {handed}")


def Main(doc, arguments, runTest, workPrefix):
    """Runs one end-to-end test: parses its required arguments (name, help), gives runTest(args,
    workDir) a fresh work folder, removes it afterwards; returns the process's exit code."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    for name, helpText in arguments:
        parser.add_argument(name, required=True, help=helpText)
    args = parser.parse_args()
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("run me inside dbus-run-session", file=sys.stderr)
        return 2
    # CTest ends an overrunning test with a signal: clean up on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    workDir = tempfile.mkdtemp(prefix=workPrefix)
    try:
        runTest(args, workDir)
    except TestFailure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(workDir, ignore_errors=True)
    print("PASSED")
    return 0
