#!/usr/bin/env python3
"""The include check sees a project header included with angle brackets.

Builds a tiny source tree where common may include nothing and app may include common, plants
one include in common/low.cpp and runs `include-matrix SRC -I extra --allow RULES`: a project
header reached through SRC or through an -I folder fails the check, whatever the brackets; a
system header and a lawful include pass.
Usage: test_include_matrix.py PATH/TO/include-matrix
"""

import os
import subprocess
import sys
import tempfile

CASES = [
    # (planted line, expected exit status)
    ('#include <app/x.h>', 1),
    ('#include "app/x.h"', 1),
    ('#include <fixture.h>', 1),   # found through the -I folder, which common may not include
    ('#include <sys/stat.h>', 0),  # not in the tree: a system header
    ('#include <QString>', 0),
    ('// #include <app/x.h>', 0),
    ('', 0),
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    script = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, "src")
        extra = os.path.join(root, "extra")
        rules = os.path.join(root, "rules")
        write(os.path.join(src, "app", "x.h"), '#include "common/low.h"\n')
        write(os.path.join(src, "common", "low.h"), "")
        write(os.path.join(extra, "fixture.h"), "")
        write(rules, "app: common\ncommon:\n")
        for line, expected in CASES:
            write(os.path.join(src, "common", "low.cpp"), f'#include "low.h"\n{line}\n')
            run = subprocess.run([sys.executable, script, src, "-I", extra, "--allow", rules],
                                 capture_output=True, text=True, timeout=60)
            if run.returncode != expected:
                failures += 1
                print(f"FAIL: {line!r}: exit {run.returncode}, expected {expected}")
                print(run.stdout + run.stderr)
    print(f"{len(CASES) - failures} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
