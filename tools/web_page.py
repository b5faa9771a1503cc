#!/usr/bin/env python3
"""Puts the browser page together as one file: the page template, the program's
JavaScript, and its WebAssembly compressed with deflate (zlib's format) and written as
base64, with the inflater the page falls back on where the browser has no
DecompressionStream, and the list of languages (their codes, names and the page's own
texts) that the text compiler writes.

usage: web_page.py TEMPLATE SCRIPT WASM INFLATER LANGUAGES OUT
"""

import base64
import os
import re
import sys
import zlib


def read_script(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    # A script element ends at the first "</script".
    if "</script" in text.lower():
        sys.exit(f"web_page.py: {path} holds </script and cannot go into the page as it is")
    return text


def main():
    if len(sys.argv) != 7:
        sys.exit(__doc__.strip())
    template_path, script_path, wasm_path, inflater_path, languages_path, out_path = sys.argv[1:]
    with open(template_path, encoding="utf-8") as f:
        page = f.read()
    with open(wasm_path, "rb") as f:
        packed = base64.b64encode(zlib.compress(f.read(), 9)).decode("ascii")
    parts = {
        "{{{ PROGRAM }}}": packed,
        "{{{ INFLATE }}}": read_script(inflater_path),
        "{{{ SCRIPT }}}": read_script(script_path),
        "{{{ LANGUAGES }}}": read_script(languages_path),
    }
    for marker in parts:
        if page.count(marker) != 1:
            sys.exit(f"web_page.py: {template_path} must hold {marker} exactly once")
    # One pass, so that nothing inserted is read as a marker.
    page = re.sub(r"\{\{\{ [A-Z]+ \}\}\}", lambda match: parts.get(match.group(0), match.group(0)), page)
    with open(out_path + ".part", "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(out_path + ".part", out_path)


if __name__ == "__main__":
    main()
