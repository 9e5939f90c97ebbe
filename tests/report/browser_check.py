"""Opens a report in headless Chromium and watches it through the DevTools
protocol: no console error and no uncaught exception, no request but the
report itself, every table named present with rows, and the 3D view drawn
(a screenshot of where it stands is not blank). With --time, prints the
seconds from the navigation to the view drawn instead of checking tables.

browser_check.py CHROMIUM REPORT.html [--tables a,b,c] [--time]
Prints the failures, one a line, and exits 1 when there are any.
"""

import argparse
import base64
import io
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket
from PIL import Image

GUARD_SECONDS = 60


class DevTools:
    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=GUARD_SECONDS, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def wait_for(self, method, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if any(e.get("method") == method for e in self.events):
                return True
            self.socket.settimeout(max(end - time.monotonic(), 0.01))
            try:
                self.events.append(json.loads(self.socket.recv()))
            except websocket.WebSocketTimeoutException:
                break
        return any(e.get("method") == method for e in self.events)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return result.get("result", {}).get("value")


def start_chromium(chromium, profile):
    command = [chromium, "--headless", "--remote-debugging-port=0", f"--user-data-dir={profile}",
               "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-first-run",
               "--window-size=1280,900", "about:blank"]
    # Chromium's sandbox refuses to start under the administrator.
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    port_file = pathlib.Path(profile) / "DevToolsActivePort"
    end = time.monotonic() + GUARD_SECONDS
    while time.monotonic() < end and process.poll() is None:
        if port_file.exists() and port_file.read_text().count("\n") >= 1:
            port = port_file.read_text().split("\n")[0].strip()
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as answer:
                pages = [t for t in json.load(answer) if t.get("type") == "page"]
            if pages:
                return process, pages[0]["webSocketDebuggerUrl"]
        time.sleep(0.05)
    process.kill()
    raise RuntimeError("chromium did not start")


def failures_of(tools, report_url, tables):
    failures = []
    for event in tools.events:
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            failures.append(f"console error: {text}")
        elif method == "Runtime.exceptionThrown":
            failures.append(f"exception: {params['exceptionDetails'].get('exception', {}).get('description', '')}")
        elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
            failures.append(f"log error: {params['entry'].get('text')}")
        elif method == "Network.requestWillBeSent" and params["request"]["url"] != report_url:
            failures.append(f"request: {params['request']['url']}")
    present = tools.evaluate(
        "Object.fromEntries([...document.querySelectorAll('[data-table]')].map("
        "e => [e.dataset.table, e.querySelectorAll('tbody tr, li, canvas, svg').length]))") or {}
    for table in tables:
        if table not in present:
            failures.append(f"table missing: {table}")
        elif present[table] == 0:
            failures.append(f"table empty: {table}")
    return failures


def view_drawn(tools):
    """Whether the 3D view's screenshot holds a drawing: enough pixels that
    are not the background."""
    if tools.evaluate("document.getElementById('view3d')?.dataset.drawn") != "true":
        return False
    box = tools.evaluate(
        "(() => { const c = document.querySelector('#view3d canvas'); c.scrollIntoView();"
        " const r = c.getBoundingClientRect();"
        " return {x: r.x + scrollX, y: r.y + scrollY, width: r.width, height: r.height}; })()")
    shot = tools.call("Page.captureScreenshot", format="png", captureBeyondViewport=True,
                      clip={"x": box["x"], "y": box["y"], "width": box["width"], "height": box["height"], "scale": 1})
    image = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
    drawn = sum(1 for r, g, b in image.getdata() if min(r, g, b) < 200)
    return drawn > 50


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("chromium")
    parser.add_argument("report")
    parser.add_argument("--tables", default="")
    parser.add_argument("--time", action="store_true")
    arguments = parser.parse_args()
    report_url = pathlib.Path(arguments.report).resolve().as_uri()
    profile = tempfile.mkdtemp(prefix="vardo-browser-")
    process = None
    try:
        process, url = start_chromium(arguments.chromium, profile)
        tools = DevTools(url)
        for domain in ("Runtime", "Log", "Network", "Page"):
            tools.call(f"{domain}.enable")
        began = time.monotonic()
        tools.call("Page.navigate", url=report_url)
        loaded = tools.wait_for("Page.loadEventFired", GUARD_SECONDS)
        while time.monotonic() - began < GUARD_SECONDS and \
                tools.evaluate("document.getElementById('view3d')?.dataset.drawn") != "true":
            time.sleep(0.01)
        seconds = time.monotonic() - began
        if arguments.time:
            print(f"{seconds:.3f}")
            return 0
        failures = [] if loaded else ["the page never finished loading"]
        failures += failures_of(tools, report_url, [t for t in arguments.tables.split(",") if t])
        if "view" in arguments.tables.split(",") and not view_drawn(tools):
            failures.append("the 3D view is blank")
        for failure in failures:
            print(failure)
        return 1 if failures else 0
    finally:
        if process is not None:
            process.kill()
            process.wait()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
