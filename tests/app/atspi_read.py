#!/usr/bin/python3
"""What a running program shows, read through the accessibility bus as a screen reader reads it.

Usage: atspi_read.py PID NAME...
Prints one line per name, "NAME = TEXT": the text of the control with that accessible name,
as a screen reader reads it: an edit field's text (an angle without its mask blanks) or a
result label's value.

The program must run on the session bus of DBUS_SESSION_BUS_ADDRESS with its accessibility
switched on. A control that is not found is printed as "NAME: not found" and makes the exit
status 1.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def pump():
    # libatspi answers from a cache that only the main loop brings up to date.
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def tree(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from tree(child)


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    sys.exit(f"no application with the process id {pid} on the accessibility bus")


def shown_text(node):
    node.clear_cache()
    pump()
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def showing(candidates):
    """The control among those of one name that shows a text: an edit field or a result label,
    each read by its text, rather than its caption, which is only named so."""
    for node in candidates:
        if node.get_text_iface() is not None:
            return node
    return None


def fields(app, names):
    named = {name: [] for name in names}
    for node in tree(app):
        name = node.get_name()
        if name in named:
            named[name].append(node)
    status = 0
    for name in names:
        node = showing(named[name])
        if node is not None:
            print(f"{name} = {shown_text(node)}")
        else:
            print(f"{name}: not found")
            status = 1
    return status


def main():
    pid, names = int(sys.argv[1]), sys.argv[2:]
    pump()
    app = application(pid)
    app.clear_cache()
    return fields(app, names)


if __name__ == "__main__":
    sys.exit(main())
