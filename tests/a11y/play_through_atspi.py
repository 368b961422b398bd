# SPDX-License-Identifier: GPL-3.0-or-later
"""The game as a screen reader meets it: started under Xvfb with Qt's
accessibility on, found and read through AT-SPI only, and played with key
presses sent by xdotool. Runs inside a private session bus (see the .sh).

Exit 0 when the cell "e2, Beyaz Piyon" is found, e2-e4 is played by keys,
the cursor's cell is focused, and the message line's name, changed by an
event, names the computer's answer; 77 when the accessibility bus cannot
start; 1 otherwise."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

GAME = sys.argv[1]
SKIP = 77


def fail(message):
    print("FAIL:", message, flush=True)
    sys.exit(1)


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return xvfb, ":" + number


def accessibility_bus_up():
    # The session bus starts the accessibility bus on the first request for
    # its address.
    probe = subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], capture_output=True, text=True, timeout=20)
    return probe.returncode == 0 and "unix:" in probe.stdout


def pump(seconds=0.0):
    """Lets AT-SPI deliver its events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.05)


def wait_for(what, test, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        try:
            value = test()
        except Exception:  # an object may vanish or be half made while we look
            value = None
        if value:
            return value
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def find(root, predicate):
    """The first object under root, breadth first, that satisfies predicate;
    objects that cannot be read (menus not yet built) are passed over."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        try:
            if node is not root and predicate(node):
                return node
            queue.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        except Exception:
            continue
    return None


def game_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name and "Zelvo" in app.name:
            return app
    return None


def main():
    xvfb, display = start_xvfb()
    game = None
    folder = None
    try:
        if not accessibility_bus_up():
            print("SKIP: the accessibility bus does not start on this session bus")
            return SKIP
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # The game reads and writes its files beside itself; a copy in a
        # folder of the test's own keeps the build tree clean.
        folder = tempfile.mkdtemp(prefix="zelvo-a11y-")
        copy = os.path.join(folder, os.path.basename(GAME))
        subprocess.run(["cp", GAME, copy], check=True)
        game = subprocess.Popen([copy], env=env, cwd=folder)

        names = []  # name changes of the message line, as AT-SPI reports them

        def on_name(event):
            try:
                if event.source.description == "Durum":
                    names.append(event.source.name)
            except Exception:
                pass

        pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")

        app = wait_for("the game on the accessibility bus", game_application, 60)
        e2 = wait_for('the cell "e2, Beyaz Piyon"',
                      lambda: find(app, lambda a: a.getRole() == pyatspi.ROLE_TABLE_CELL and
                                   a.name == "e2, Beyaz Piyon"), 30)
        table = e2.parent
        if table.getRole() != pyatspi.ROLE_TABLE or table.childCount != 64:
            fail("the cell's parent is no 8x8 table: %s with %d children" % (table.getRoleName(), table.childCount))
        status = find(app, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.description == "Durum")
        plies = find(app, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name.startswith("Yarım hamle"))
        if status is None or plies is None:
            fail("the message line or the ply counter is not in the tree")
        print("found:", e2.name, "|", status.name, "|", plies.name, flush=True)

        # The keys: the board has them from the start, its cursor on e2.
        env_x = dict(os.environ, DISPLAY=display)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Zelvo"], env=env_x,
                                capture_output=True, text=True, timeout=30).stdout.split()
        if window:
            subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], env=env_x, timeout=30)
        for key in ["space", "Up", "Up", "space"]:
            subprocess.run(["xdotool", "key", "--delay", "80", key], env=env_x, check=True, timeout=30)
            pump(0.3)

        said = wait_for("the message line to name the computer's answer",
                        lambda: status.name if status.name.startswith("Bilgisayar ") and "oynadı" in status.name
                        else None, 90)
        print("message line:", said, flush=True)
        pump(1.0)
        if not any(n.startswith("Bilgisayar ") for n in names):
            fail("no name-change event carried the answer; events seen: %r" % names)
        if plies.name != "Yarım hamle: 2":
            fail("ply counter reads %r" % plies.name)
        e4 = table.getChildAtIndex(4 * 8 + 4)
        if e4.name != "e4, Beyaz Piyon":
            fail("e4 reads %r" % e4.name)
        if not e4.getState().contains(pyatspi.STATE_FOCUSED):
            fail("the cursor's cell e4 is not focused")
        if table.getChildAtIndex(6 * 8 + 4).name != "e2, boş":
            fail("e2 is not empty after the move")
        print("ok", flush=True)
        return 0
    finally:
        if game is not None:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()
        if folder:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
