#!/usr/bin/env python3
"""tools/web/serve sends the page, its program and its data compressed with the headers a browser
needs (Content-Encoding, the file's own type, Vary), brotli where its Python has the module and the
browser takes it, gzip otherwise, the file as it is to a client that takes neither and for pictures;
a changed file is compressed again.

serve_test.py SERVE WORK        (exit 0 passed, 1 failed)
"""
import gzip
import os
import shutil
import subprocess
import sys
import time
import urllib.request

FILES = {
    "index.html": b"<!doctype html><title>t</title>" + b"<p>page</p>" * 400,
    "airport-trip.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 64,
    "assets.data": b"data " * 3000,
    "manifest.webmanifest": b'{"name": "t"}' + b" " * 2000,
    "icon.png": b"\x89PNG\r\n\x1a\n" + b"png" * 500,
}
TYPES = {"index.html": "text/html", "airport-trip.wasm": "application/wasm", "assets.data": "application/octet-stream",
         "manifest.webmanifest": "application/manifest+json", "icon.png": "image/png"}


def fail(message):
    print(f"FAILED: {message}")
    sys.exit(1)


def fetch(url, accept):
    request = urllib.request.Request(url, headers={"Accept-Encoding": accept} if accept else {})
    with urllib.request.urlopen(request, timeout=30) as response:
        return response.headers, response.read()


def decoded(headers, body, python):
    encoding = headers.get("Content-Encoding")
    if encoding == "gzip":
        return gzip.decompress(body)
    if encoding == "br":
        # With the Python that served it, which has the module.
        return subprocess.run([python, "-c", "import brotli, sys; sys.stdout.buffer.write(brotli.decompress("
                               "sys.stdin.buffer.read()))"], input=body, capture_output=True, check=True).stdout
    return body


def check_server(serve, python, site):
    process = subprocess.Popen([python, serve, "--quiet", site], stdout=subprocess.PIPE, text=True)
    try:
        line = process.stdout.readline()
        url = line.split(" is at ", 1)[1].split()[0]
        has_brotli = subprocess.run([python, "-c", "import brotli"], capture_output=True).returncode == 0
        for name, content in FILES.items():
            for accept, wanted in (("gzip, deflate, br", "br" if has_brotli else "gzip"), ("gzip", "gzip"),
                                   ("", None)):
                if name.endswith(".png"):
                    wanted = None
                headers, body = fetch(url + name, accept)
                got = headers.get("Content-Encoding")
                if got != wanted:
                    fail(f"{python}: {name} with Accept-Encoding '{accept}' came as {got}, not {wanted}")
                if decoded(headers, body, python) != content:
                    fail(f"{python}: {name} ({got}) does not decode to the file")
                if headers.get("Content-Type", "").split(";")[0] != TYPES[name]:
                    fail(f"{python}: {name} came as {headers.get('Content-Type')}")
                if int(headers.get("Content-Length", -1)) != len(body):
                    fail(f"{python}: {name}'s Content-Length {headers.get('Content-Length')} is not {len(body)}")
                if "Accept-Encoding" not in headers.get("Vary", ""):
                    fail(f"{python}: {name} without Vary: Accept-Encoding")
                if got and len(body) >= len(content):
                    fail(f"{python}: {name} is no smaller compressed ({len(body)} of {len(content)} bytes)")
        headers, body = fetch(url, "gzip")
        if headers.get("Content-Encoding") != "gzip" or decoded(headers, body, python) != FILES["index.html"]:
            fail(f"{python}: the folder's address did not give index.html compressed")
        # A file changed while the server runs is compressed anew.
        time.sleep(0.01)
        with open(os.path.join(site, "index.html"), "ab") as f:
            f.write(b"<p>changed</p>")
        headers, body = fetch(url + "index.html", "gzip")
        if not decoded(headers, body, python).endswith(b"<p>changed</p>"):
            fail(f"{python}: the changed page came as it was")
        with open(os.path.join(site, "index.html"), "wb") as f:
            f.write(FILES["index.html"])
        return has_brotli
    finally:
        process.terminate()
        process.wait(timeout=10)


def main():
    serve, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    site = os.path.join(work, "site")
    os.makedirs(site)
    for name, content in FILES.items():
        with open(os.path.join(site, name), "wb") as f:
            f.write(content)
    # The Python on the PATH and Debian's own, which has python3-brotli.
    pythons = [sys.executable] + [p for p in ("/usr/bin/python3",) if os.path.exists(p) and p != sys.executable]
    brotli_seen = [python for python in pythons if check_server(serve, python, site)]
    print(f"passed: gzip with {', '.join(pythons)}; brotli with {', '.join(brotli_seen) or 'none (no python3-brotli)'}")


if __name__ == "__main__":
    main()
