#!/usr/bin/env python3
"""A test program runs the class it is given, and refuses a name it does not hold.

A mistyped class name fails at once with a message naming it and the classes the program holds,
and runs no class; a class the message names runs alone when given; an option in the place of
the name still goes to every class.
Usage: test_class_choice.py PATH/TO/tst_program
"""

import subprocess
import sys

STARTED = "Start testing of "


def run(program, *arguments):
    done = subprocess.run([program, *arguments], capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout + done.stderr


def main():
    program = sys.argv[1]
    failures = []
    status, output = run(program, "TestNoSuchClass")
    if status == 0 or STARTED in output or "no test class named TestNoSuchClass" not in output:
        failures.append(f"a mistyped class: exit {status}\n{output}")
    held = output.rpartition("it holds: ")[2].strip().split(", ")
    if not held or not held[0].startswith("Test"):
        failures.append(f"no class named in the message\n{output}")
        held = [""]
    # One class alone, and with an option first every class as before.
    status, output = run(program, held[0])
    if status != 0 or output.count(STARTED) != 1 or f"{STARTED}{held[0]} " not in output:
        failures.append(f"{held[0]} alone: exit {status}\n{output}")
    status, output = run(program, "-functions")
    if status != 0 or STARTED in output or "no test class" in output:
        failures.append(f"-functions: exit {status}\n{output}")
    for failure in failures:
        print("FAIL:", failure)
    print("as expected" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
