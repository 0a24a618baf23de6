#!/usr/bin/python3
"""Reads the running window's controls as assistive tools see them (AT-SPI)
and fails when a control has no name, an input has no description, or the
preset list is not tied to its label. Usage: accessible_tree.py LANGUAGE"""
import sys
import time

import pyatspi

INPUTS = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_SLIDER, pyatspi.ROLE_COMBO_BOX,
          pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}
# Named by their program's settings names, whatever the language.
EXPECTED = {
    'en': {'Set the spine image', 'Set the front cover image', 'Spine image', 'Front cover image', 'Box picture',
           'Total Height', 'Shadow Length', 'Reflection Length', 'Turn', 'Presets'},
    'de': {'Rückenbild festlegen', 'Titelbild festlegen'},
}


def find_application(name, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f'accessible_tree: no application "{name}" on the accessibility bus')


def walk(node, seen):
    if node is None or len(seen) > 5000:
        return
    seen.append(node)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), seen)


def settled_tree(app, expected, seconds=20):
    """The tree once the window is up: every expected name there, or the
    count of objects unchanged for a second."""
    deadline, last, stable_since = time.monotonic() + seconds, -1, time.monotonic()
    while True:
        nodes = []
        walk(app, nodes)
        if expected <= {n.name for n in nodes if n is not None}:
            return nodes
        if len(nodes) != last:
            last, stable_since = len(nodes), time.monotonic()
        elif len(nodes) > 1 and time.monotonic() - stable_since > 1:
            return nodes
        if time.monotonic() > deadline:
            return nodes
        time.sleep(0.2)


def main():
    language = sys.argv[1]
    nodes = settled_tree(find_application('pakuma'), EXPECTED.get(language, set()))
    problems, names = [], set()
    for node in nodes:
        role, name = node.getRole(), node.name or ''
        names.add(name)
        if role not in INPUTS:
            continue
        where = f'{node.getRoleName()} "{name}" under "{node.parent.name if node.parent else ""}"'
        if not name.strip():
            problems.append(f'no name: {where}')
        # The framework's own dialogs and title-bar buttons are not ours to describe.
        if node.getRole() != pyatspi.ROLE_PUSH_BUTTON or name not in ('OK', 'Close', 'Float'):
            if not (node.description or '').strip():
                problems.append(f'no description: {where}')
        if role == pyatspi.ROLE_COMBO_BOX:
            labels = [t.name for r in node.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                      for t in (r.getTarget(j) for j in range(r.getNTargets()))]
            if not labels:
                problems.append(f'no label tied to it: {where}')
    missing = EXPECTED.get(language, set()) - names
    problems += [f'no control named "{n}"' for n in sorted(missing)]
    print(f'accessible_tree: {len(nodes)} accessible objects, {len(problems)} problems ({language})')
    for p in problems:
        print('  ' + p)
    sys.exit(1 if problems else 0)


if __name__ == '__main__':
    main()
