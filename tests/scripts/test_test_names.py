#!/usr/bin/env python3
"""The tests' naming check stops on every file or folder whose test would never run.

Builds a tiny tree (src/app, src/mail/pop3 and a tests/ mirroring them, with the folders that
mirror no source: data, scripts, support), plants one file in tests/ and runs the check as
configuring runs it: `cmake -DQV_TESTS=... -DQV_SOURCES=... -P TestNames.cmake`. A planted file
that breaks the rule fails the check, naming the file or folder; a lawful one passes.
Usage: test_test_names.py PATH/TO/cmake PATH/TO/TestNames.cmake
"""

import os
import subprocess
import sys
import tempfile

CLASS = "class Test{0} : public QObject\n{{\n    Q_OBJECT\n}};\n"

CASES = [
    # (planted file below tests/, its text, expected exit status)
    ("app/tst_Good.cpp", CLASS.format("Good") + "QV_TEST(TestGood)\n", 0),
    ("app/tst_Good.cpp", CLASS.format("Good") + "QV_SCREEN_TEST(TestGood)\n", 0),
    ("app/tst_Good.cpp", CLASS.format("Good") + "    QV_TEST( TestGood )\n", 0),
    ("app/tst_Good.cpp", CLASS.format("Good") + "QV_TEST(TestGood)\n// QV_TEST(TestOld) no longer\n", 0),
    # a second class, however it stands on its line
    ("app/tst_Good.cpp", CLASS.format("Good") + "QV_TEST(TestGood)\n    QV_TEST(TestMore)\n", 1),
    ("app/tst_Good.cpp", CLASS.format("Good") + "QV_TEST(TestGood)\n\tQV_SCREEN_TEST(TestMore)\n", 1),
    ("app/tst_Good.cpp", CLASS.format("Good") + "QV_TEST(TestGood) QV_TEST(TestMore)\n", 1),
    ("app/tst_Good.cpp", CLASS.format("Good") + "namespace {\n  QV_TEST(TestMore)\n}\nQV_TEST(TestGood)\n", 1),
    # the one class misnamed, or none
    ("app/tst_Good.cpp", CLASS.format("Other") + "QV_TEST(TestOther)\n", 1),
    ("app/tst_Good.cpp", CLASS.format("Good") + "QV_TEST(TestGoodness)\n", 1),
    ("app/tst_Good.cpp", CLASS.format("Good"), 1),
    # a class outside a test file
    ("app/GoodFixture.h", "  QV_TEST(TestGood)\n", 1),
    ("app/Helper.cpp", "QV_TEST(TestHelper)\n", 1),
    ("app/GoodFixture.h", "#pragma once\n", 0),
    # folders: mirroring a source folder, a data folder beside a test, the folders without source
    ("mail/pop3/tst_Box.cpp", CLASS.format("Box") + "QV_TEST(TestBox)\n", 0),
    ("mail/pop3/messages/plain.eml", "From: a@b\n\nx\n", 0),
    ("mail/tst_Box.cpp", CLASS.format("Box") + "QV_TEST(TestBox)\n", 0),
    ("data/tst_Archives.cpp", CLASS.format("Archives") + "QV_TEST(TestArchives)\n", 0),
    ("scripts/test_tool.py", "print()\n", 0),
    ("support/core/Server.cpp", "int x;\n", 0),
    ("mail/imap/tst_Box.cpp", CLASS.format("Box") + "QV_TEST(TestBox)\n", 1),
    ("mail/imap/BoxFixture.h", "#pragma once\n", 1),
    ("contactsui/tst_Card.cpp", CLASS.format("Card") + "QV_TEST(TestCard)\n", 1),
    ("tst_Loose.cpp", CLASS.format("Loose") + "QV_TEST(TestLoose)\n", 1),
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    cmake, module = sys.argv[1], sys.argv[2]
    failures = 0
    for planted, text, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            src = os.path.join(root, "src")
            tests = os.path.join(root, "tests")
            for folder in ("app", "mail/pop3"):
                write(os.path.join(src, folder, "x.cpp"), "")
            write(os.path.join(tests, "CMakeLists.txt"), "")
            write(os.path.join(tests, "app", "tst_Main.cpp"), CLASS.format("Main") + "QV_TEST(TestMain)\n")
            write(os.path.join(tests, "support", "core", "QvTest.h"),
                  "// QV_TEST(ClassName) registers a class\n#define QV_SCREEN_TEST(Class) QV_TEST(Class)\n")
            path = os.path.join(tests, planted)
            write(path, text)
            run = subprocess.run([cmake, f"-DQV_TESTS={tests}", f"-DQV_SOURCES={src}", "-P", module],
                                 capture_output=True, text=True, timeout=60)
            output = run.stdout + run.stderr
            named = expected == 0 or os.path.dirname(path) in output
            if run.returncode != expected or not named:
                failures += 1
                print(f"FAIL: {planted} {text!r}: exit {run.returncode}, expected {expected}")
                print(output)
    print(f"{len(CASES) - failures} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
