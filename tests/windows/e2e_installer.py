#!/usr/bin/python3
"""End to end on Windows (under Wine): Quillmere-<version>.msi installed, used and removed.

    e2e_installer.py --msi Quillmere-1.2.3.msi --package-folder package/Quillmere
                     --driver win32_e2e_driver.exe --reader AcroRd32.exe

Runs inside scripts/test-windows (Wine prefix, display, and the private print server whose queues
A, B and C Wine shows as its printers). msiexec /i installs the package quietly, for this user
alone: then the program folder is in %LOCALAPPDATA%\\Programs\\Quillmere, file for file the folder
the zip holds; the Start menu and Send To hold a shortcut to its Quillmere.exe; Quillmere's ProgID
opens a PDF file with it and is listed under .pdf's OpenWithProgids, while .pdf's own default stays
unset; and the installed programs list Quillmere. The installed program, worked by the driver as a
person would, prints its own samples on printer B, in the list's order, byte for byte. msiexec /x
removes it quietly: then the folder, the shortcuts, the registrations and the installed-programs
entry are gone, and the settings key the program wrote is still there.
"""

import argparse
import filecmp
import glob
import os
import pwd
import re
import subprocess
import sys
import shutil
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
import wine_driver  # noqa: E402
from wine_driver import WindowsPath  # noqa: E402

CLASSES = "HKCU\\Software\\Classes\\"
PROGID = CLASSES + "Quillmere.PdfFile"
INSTALLED = "AppData\\Local\\Programs\\Quillmere\\Quillmere.exe"
SETTINGS = "HKCU\\Software\\VB and VBA Program Settings\\Orvendal\\Quillmere"
UNINSTALL = ["HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
             "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"]
# Wine would otherwise copy every shortcut into the (test's) Linux desktop menus.
WINE_ENV = dict(os.environ, WINEDLLOVERRIDES="winemenubuilder.exe=d")


def Fail(why):
    wine_driver.Fail("e2e_installer", why)


def Wine(*arguments):
    return subprocess.run(["wine"] + list(arguments), stdin=subprocess.DEVNULL,
                          capture_output=True, env=WINE_ENV, timeout=120)


def Registry(key, value=None):
    """The text reg.exe shows for the key (or one value of it, "" its default), or None when there
    is none."""
    which = [] if value is None else ["/ve"] if value == "" else ["/v", value]
    shown = Wine("reg", "query", key, *which)
    return shown.stdout.decode("utf-8", "replace") if shown.returncode == 0 else None


def ProgramEntry():
    """The installed-programs entry that names Quillmere, or None."""
    for key in UNINSTALL:
        shown = Wine("reg", "query", key, "/s")
        text = shown.stdout.decode("utf-8", "replace") if shown.returncode == 0 else ""
        entries = text.replace("\r", "").split("\n\n")
        for entry in entries:
            if re.search(r"^\s*DisplayName\s+REG_SZ\s+Quillmere$", entry, re.M):
                return entry
    return None


def Main():
    parser = argparse.ArgumentParser()
    for option in ("--msi", "--package-folder", "--driver", "--reader"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    prefix = os.environ.get("WINEPREFIX")
    server = os.environ.get("QUILLMERE_WINE_PRINT_SERVER_DIR")
    if not prefix or not server or not os.environ.get("DISPLAY"):
        Fail("run through scripts/test-windows: it gives the Wine prefix, display and print server")
    user = pwd.getpwuid(os.getuid()).pw_name
    users = os.path.join(prefix, "drive_c", "users", user)
    folder = os.path.join(users, *INSTALLED.split("\\")[:-1])
    windowsFolder = "C:\\users\\%s\\%s" % (user, INSTALLED.rpartition("\\")[0])
    menus = os.path.join(users, "AppData", "Roaming", "Microsoft", "Windows")
    shortcuts = [os.path.join(menus, "Start Menu", "Programs", "Quillmere.lnk"),
                 os.path.join(menus, "SendTo", "Quillmere.lnk")]
    problems = []
    work = tempfile.mkdtemp(prefix="qm-msi-")
    try:
        if Wine("msiexec", "/i", WindowsPath(args.msi), "/qn").returncode != 0:
            Fail("msiexec /i did not install the package")
        shipped = sorted(os.path.relpath(path, args.package_folder)
                         for path in glob.glob(args.package_folder + "/**", recursive=True)
                         if os.path.isfile(path))
        installed = sorted(os.path.relpath(path, folder)
                           for path in glob.glob(folder + "/**", recursive=True)
                           if os.path.isfile(path))
        if installed != shipped:
            problems.append("installed %r, not %r" % (installed, shipped))
        elif filecmp.cmpfiles(args.package_folder, folder, shipped, shallow=False)[0] != shipped:
            problems.append("installed files differ from the zip's")
        program = os.path.join(folder, "Quillmere.exe")
        for shortcut in shortcuts:
            if not os.path.isfile(shortcut):
                problems.append("no shortcut " + shortcut)
            elif "Quillmere.exe".encode("utf-16-le") not in open(shortcut, "rb").read():
                problems.append(shortcut + " leads elsewhere")
        command = Registry(PROGID + "\\shell\\open\\command") or ""
        if '"C:\\users\\%s\\%s" "%%1"' % (user, INSTALLED) not in command:
            problems.append("the ProgID opens %r" % command)
        if Registry(CLASSES + ".pdf\\OpenWithProgids", "Quillmere.PdfFile") is None:
            problems.append(".pdf's OpenWithProgids lacks Quillmere.PdfFile")
        if "Quillmere" in (Registry(CLASSES + ".pdf", "") or ""):
            problems.append("Quillmere took over .pdf's default program")
        if ProgramEntry() is None:
            problems.append("the installed programs do not list Quillmere")

        wine_driver.PlaceReader(prefix, args.reader)
        samples = sorted(os.listdir(os.path.join(folder, "Samples")))
        queue = os.path.join(server, "out", "B")
        before = wine_driver.Jobs(queue)
        seen = wine_driver.RunDriver("e2e_installer", args.driver,
                                     [WindowsPath(program), windowsFolder + "\\Samples", "B"]
                                     + samples, work)
        if seen.get("message") != ["Done."]:
            problems.append("the messages were %r, not only \"Done.\"" % seen.get("message"))
        printed = wine_driver.Printed(queue, before, len(samples))
        expected = [open(os.path.join(folder, "Samples", name), "rb").read() for name in samples]
        if printed != expected:
            problems.append("printer B got %d jobs, not the %d samples byte for byte in order"
                            % (len(printed), len(samples)))

        if Wine("msiexec", "/x", WindowsPath(args.msi), "/qn").returncode != 0:
            Fail("msiexec /x did not remove the package")
        left = [path for path in [folder] + shortcuts if os.path.exists(path)]
        left += [key for key in (PROGID, "HKCU\\Software\\Orvendal\\Quillmere Installer")
                 if Registry(key) is not None]
        if Registry(CLASSES + ".pdf\\OpenWithProgids", "Quillmere.PdfFile") is not None:
            left.append(".pdf's OpenWithProgids value")
        if ProgramEntry() is not None:
            left.append("the installed-programs entry")
        if left:
            problems.append("msiexec /x left %r" % left)
        if Registry(SETTINGS) is None:
            problems.append("msiexec /x took the settings key too")
        if problems:
            Fail("; ".join(problems))
        print("e2e_installer: installed file for file with shortcuts and Open With, printed %d "
              "samples on B, removed all but the settings" % len(samples))
    finally:
        Wine("msiexec", "/x", WindowsPath(args.msi), "/qn")
        wine_driver.RemoveReader(prefix)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    Main()
