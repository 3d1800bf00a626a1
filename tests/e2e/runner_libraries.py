#!/usr/bin/env python3
"""tarnivex-run starts without the window system unless an output needs it.

The binary names no library of the window system (ldd). A run on the
simulated instrument, while it measures, and a conversion to a text table or
to a CSV file, once it has written its output, have none loaded
(/proc/PID/maps); a conversion to a PDF file has Qt, the runner's own
library libtarnivex_run_qt.so and Qt's offscreen platform loaded, and no
platform that opens a display. A runner whose module directory lacks that
library, or holds a file that is no library, refuses a PDF with a message
naming the file and why, before anything is measured or written.

The running process is caught alive without a fixed wait: a run while its
journal grows, and a conversion blocked on its own standard error, a pipe
that the test filled, at the line that reports the written output.

Usage: runner_libraries.py RUNNER
"""
import fcntl
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

RUNNER = os.path.abspath(sys.argv[1])
# The libraries of the window system a runner of text and numbers has no use
# for: Qt and what it brings (Unicode tables, fonts, X11 and its protocol
# library, OpenGL, GLib, D-Bus, the shaper, PNG images).
WINDOW_SYSTEM = re.compile(
    r"^lib(Qt6|icu|fontconfig|freetype|X11|xcb|xkbcommon|GL|EGL|OpenGL|glib-2\.0|dbus-1|"
    r"harfbuzz|png16)"
)
# write(2), as /proc/PID/syscall numbers it.
WRITE_SYSCALL = {"x86_64": 1, "aarch64": 64, "i686": 4, "armv7l": 4}.get(os.uname().machine)
# Without any display or desktop session.
ENVIRONMENT = {
    key: value
    for key, value in os.environ.items()
    if key not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_RUNTIME_DIR")
}


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def window_system(names):
    return sorted(name for name in names if WINDOW_SYSTEM.match(os.path.basename(name)))


def mapped_files(pid):
    """The files mapped into the process: its program and loaded libraries."""
    files = set()
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            fields = line.split(maxsplit=5)
            if len(fields) == 6 and fields[5].startswith("/"):
                files.add(fields[5].strip())
    return files


def wait_until(check, process, what, timeout=30):
    deadline = time.monotonic() + timeout
    while not check():
        if process.poll() is not None:
            fail(f"tarnivex-run ended with status {process.returncode} before {what}")
        if time.monotonic() > deadline:
            fail(f"no {what} within {timeout} s")
        time.sleep(0.02)


def journal_points():
    """The points of the whole records in the run journals of the folder."""
    points = 0
    for name in os.listdir("."):
        if not (name.startswith("tarnivex-") and name.endswith(".journal")):
            continue
        with open(name, "rb") as journal:
            data = journal.read()
        at = 16
        while at + 5 <= len(data):
            kind, length = struct.unpack("<BI", data[at : at + 5])
            if at + 9 + length > len(data):
                break
            if kind == 2:
                points += length // 12
            at += 9 + length
    return points


def blocked_on_standard_error(pid):
    try:
        with open(f"/proc/{pid}/syscall") as syscall:
            fields = syscall.read().split()
        if WRITE_SYSCALL is not None and len(fields) > 1:
            return fields[0] == str(WRITE_SYSCALL) and int(fields[1], 16) == 2
        with open(f"/proc/{pid}/wchan") as wchan:
            return wchan.read().strip() == "pipe_write"
    except OSError:
        return False


def full_pipe():
    """A pipe of one page with no room left: the next write to it blocks."""
    read_end, write_end = os.pipe()
    fcntl.fcntl(write_end, getattr(fcntl, "F_SETPIPE_SZ", 1031), 4096)
    os.set_blocking(write_end, False)
    try:
        while True:
            os.write(write_end, b"x")
    except BlockingIOError:
        pass
    os.set_blocking(write_end, True)
    return read_end, write_end


def converted_while_alive(arguments):
    """Runs a conversion whose standard error is a full pipe; returns the
    files it had mapped when it blocked on the line naming its first output,
    its status and what it said."""
    read_end, write_end = full_pipe()
    process = subprocess.Popen(
        [RUNNER, "--convert", "run.els", *arguments],
        stdout=subprocess.DEVNULL,
        stderr=write_end,
        env=ENVIRONMENT,
    )
    os.close(write_end)
    try:
        wait_until(
            lambda: blocked_on_standard_error(process.pid),
            process,
            "line on standard error of " + " ".join(arguments),
        )
        files = mapped_files(process.pid)
    finally:
        said = b""
        while chunk := os.read(read_end, 65536):
            said += chunk
        os.close(read_end)
        process.wait()
    return files, process.returncode, said.lstrip(b"x").decode()


def main():
    work = tempfile.mkdtemp()
    try:
        os.chdir(work)
        # A simulated instrument of the test's own.
        with open("tarnivex-sim.conf", "w") as conf:
            conf.write(f"instrument = libs-{os.getpid()}\n")

        ldd = subprocess.run(["ldd", RUNNER], capture_output=True, text=True, check=True).stdout
        linked = [line.split()[0] for line in ldd.splitlines() if line.strip()]
        if window_system(linked) or not any(name.startswith("libc.so") for name in linked):
            fail("tarnivex-run links " + ", ".join(window_system(linked) or linked))

        # A run on the simulated instrument, seen while it measures; SIGINT
        # ends it and it writes what it measured.
        process = subprocess.Popen(
            [RUNNER, "--seconds", "120", "--out", "run.els", "--text", "run.txt"]
            + ["--csv", "run.csv", "--quiet"],
            stderr=subprocess.PIPE,
            env=ENVIRONMENT,
        )
        wait_until(lambda: journal_points() >= 2, process, "2 points in the run journal")
        files = mapped_files(process.pid)
        process.send_signal(signal.SIGINT)
        _, said = process.communicate(timeout=60)
        if process.returncode != 0 or not os.path.getsize("run.txt") or not os.path.getsize("run.csv"):
            fail(f"the run ended with status {process.returncode}: {said.decode()}")
        if window_system(files):
            fail("a run has loaded " + ", ".join(window_system(files)))
        if not any(os.path.basename(name) == "libkivo.so" for name in files):
            fail("the maps of the run show no driver module: " + ", ".join(sorted(files)))

        # Conversions, each seen at the line about its first output.
        cases = [
            (["--text", "converted.txt"], False),
            (["--csv", "converted.csv"], False),
            (["--pdf", "converted.pdf"], True),
        ]
        for arguments, loads_window_system in cases:
            files, status, said = converted_while_alive(arguments)
            names = {os.path.basename(name) for name in files}
            target = os.path.join(work, arguments[1])
            if status != 0 or f"-> {target}" not in said:
                fail(f"{' '.join(arguments)} ended with status {status}: {said}")
            if not loads_window_system and window_system(files):
                fail(f"{' '.join(arguments)} has loaded " + ", ".join(window_system(files)))
            if loads_window_system:
                for name in ("libQt6Core.so", "libtarnivex_run_qt.so", "libqoffscreen.so"):
                    if not any(mapped.startswith(name) for mapped in names):
                        fail(f"{' '.join(arguments)} has not loaded {name}: {sorted(names)}")
                if "libqxcb.so" in names:
                    fail(f"{' '.join(arguments)} has loaded the X11 platform")
                with open(target, "rb") as pdf:
                    if not pdf.read().startswith(b"%PDF-"):
                        fail(f"{target} is no PDF file")

        # A runner whose module directory (modules/ beside it) lacks its
        # library, or holds a file that is none: a PDF is refused with the
        # file and the reason, before anything is converted or measured.
        os.makedirs("bin/modules")
        shutil.copy(RUNNER, "bin/tarnivex-run")
        library = os.path.join(work, "bin/modules/libtarnivex_run_qt.so")
        refusals = [
            (None, f'the library "{library}" is missing'),
            (b"not a library\n", f'the library "{library}" does not load: '),
        ]
        for contents, reason in refusals:
            if contents is not None:
                with open(library, "wb") as file:
                    file.write(contents)
            for arguments, closing in [
                (["--convert", "run.els", "--text", "refused.txt"], "Nothing was converted."),
                (["--points", "1", "--out", "refused.els"], "Nothing was measured."),
            ]:
                done = subprocess.run(
                    ["bin/tarnivex-run", *arguments, "--pdf", "refused.pdf"],
                    capture_output=True,
                    text=True,
                    env=ENVIRONMENT,
                )
                lines = done.stderr.splitlines()
                if (
                    done.returncode != 1
                    or len(lines) != 2
                    or not lines[0].startswith("tarnivex-run: The PDF file cannot be written: " + reason)
                    or lines[1] != "tarnivex-run: " + closing
                ):
                    fail(f"{arguments} with {reason}: status {done.returncode}: {done.stderr}")
                written = [name for name in os.listdir(".") if name.startswith("refused.")]
                if written or journal_points():
                    fail(f"{arguments} with {reason} wrote {written}: {os.listdir('.')}")
        print("tarnivex-run without the window system, and with it for a PDF: ok")
    finally:
        os.chdir("/")
        shutil.rmtree(work, ignore_errors=True)


main()
