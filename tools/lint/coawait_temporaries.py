#!/usr/bin/env python3
"""Finds co_await expressions whose operand holds a closure with by-value captures or a brace-initialised
temporary.

g++ 12.2 destroys such temporaries of a co_await expression twice (a shared_ptr captured by a temporary
predicate ends with a garbage use count), whether the task resumes normally, with an exception, or is
ended. Name the value in a local before the co_await instead:

    auto predicate = [self] { return self->IsReady(); };
    co_await engine::WaitUntil(std::move(predicate));

Closures that capture nothing, only `this` or everything by reference are trivially destructible and
allowed. A line holding "co_await-temporary: allowed" is skipped.

Usage: coawait_temporaries.py SOURCE_DIR   (exit 1 and one line per finding when any is found)
"""
import os
import re
import subprocess
import sys

ALLOWED_CAPTURES = {"", "this", "&"}
MARKER = "co_await-temporary: allowed"


def strip_comments_and_strings(text):
    # Keeps line breaks so that positions map to the same lines.
    def blank(match):
        return re.sub(r"[^\n]", " ", match.group(0))

    pattern = r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\''
    return re.sub(pattern, blank, text, flags=re.S)


def operand_of(text, start):
    depth = 0
    end = start
    while end < len(text):
        c = text[end]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif c == ";" and depth == 0:
            break
        end += 1
    return text[start:end]


def findings(path):
    with open(path, encoding="utf-8") as f:
        raw = f.read()
    lines = raw.split("\n")
    code = strip_comments_and_strings(raw)
    for match in re.finditer(r"(?<![\w.])co_await\b", code):
        if re.search(r"operator\s*$", code[max(0, match.start() - 20) : match.start()]):
            continue
        line = code.count("\n", 0, match.start()) + 1
        if MARKER in lines[line - 1]:
            continue
        operand = operand_of(code, match.end())
        captures = re.findall(r"\[([^\[\]]*)\]\s*(?:\(|\{|mutable\b)", operand)
        by_value = [c for c in captures if c.strip() not in ALLOWED_CAPTURES]
        braces = re.search(r"[\w>]\s*\{", operand)
        if by_value or braces:
            what = "a closure capturing by value" if by_value else "a brace-initialised temporary"
            yield f"{path}:{line}: co_await on {what}: {' '.join(operand.split())[:120]}"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    listed = subprocess.run(
        ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "*.cpp", "*.h"],
        capture_output=True, text=True, check=True).stdout.split()
    found = [f for name in listed for f in findings(os.path.join(root, name))]
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} co_await expression(s) hold temporaries that g++ 12.2 destroys twice; "
              "name them in a local before the co_await")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
