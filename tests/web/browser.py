"""Headless Chromium driven through its DevTools protocol, and the site served on loopback.

Site(folder) serves a folder on 127.0.0.1 as any static host would (application/wasm).
Browser(profile) starts Chromium on a profile folder, which survives a restart of the
browser; Browser.tab() opens a page and returns a Tab, whose send() runs a protocol
command and whose events keep what the page reported (exceptions, console errors).
"""

import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import tempfile
import threading
import time
import urllib.parse
import urllib.request

import websocket

CHROMIUM = os.environ.get("TAVRELO_CHROMIUM", "/usr/bin/chromium")


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
    }

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        # The browser asks every site for an icon; where a folder without one is no fault
        # (the benchmark's peers), the answer is "no content" rather than an error.
        if (path == "/favicon.ico" and self.server.icon_optional
                and not os.path.exists(os.path.join(self.directory, "favicon.ico"))):
            self.send_response(204)
            self.end_headers()
            return
        self.server.asked.append((time.monotonic(), path))
        super().do_GET()

    def log_message(self, *args):
        pass


class _Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


class Site:
    """The folder served on 127.0.0.1 at a free port, until stop(). `asked` holds each
    path asked for, with the moment it was asked (time.monotonic()); `icon_optional`
    answers a missing /favicon.ico with no content instead of a 404."""

    def __init__(self, folder, icon_optional=False):
        handler = functools.partial(_Handler, directory=folder)
        self._server = _Server(("127.0.0.1", 0), handler)
        self._server.asked = self.asked = []
        self._server.icon_optional = icon_optional
        self.folder = folder
        self.url = "http://127.0.0.1:%d/" % self._server.server_address[1]
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def stop(self):
        self._server.shutdown()
        self._server.server_close()


class ProtocolError(Exception):
    pass


class Tab:
    """One page, through its own DevTools connection."""

    def __init__(self, ws_url):
        self._ws = websocket.create_connection(ws_url, timeout=60, suppress_origin=True)
        self._id = 0
        self.events = []
        self.problems = []  # uncaught exceptions and console errors, as text

    def send(self, method, **params):
        self._id += 1
        my_id = self._id
        self._ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(self._ws.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise ProtocolError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self._note(message)

    def _note(self, message):
        self.events.append(message)
        params = message.get("params", {})
        if message["method"] == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            self.problems.append("exception: %s" % text)
        elif message["method"] == "Runtime.consoleAPICalled" and params.get("type") == "error":
            self.problems.append(
                "console error: %s"
                % " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            )
        elif message["method"] == "Log.entryAdded" and params["entry"]["level"] == "error":
            self.problems.append("log error: %s" % params["entry"]["text"])

    def pump(self, seconds):
        """Takes the page's events for that long."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            self._ws.settimeout(left)
            try:
                self._note(json.loads(self._ws.recv()))
            except websocket.WebSocketTimeoutException:
                return
            finally:
                self._ws.settimeout(60)

    def evaluate(self, expression, await_promise=False):
        result = self.send(
            "Runtime.evaluate",
            expression=expression,
            returnByValue=True,
            awaitPromise=await_promise,
        )
        if "exceptionDetails" in result:
            raise ProtocolError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, what=None):
        """Waits until the expression is true in the page; returns its value."""
        end = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > end:
                raise TimeoutError("waited %d s for %s" % (timeout, what or expression))
            self.pump(0.05)

    def screenshot(self, clip=None):
        """The page's pixels, as PNG bytes; clip in CSS pixels."""
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(clip, scale=1)
        return base64.b64decode(self.send("Page.captureScreenshot", **params)["data"])

    def close(self):
        self._ws.close()


class Browser:
    """Chromium on the profile folder (a fresh one when None), until stop()."""

    def __init__(self, profile=None):
        if not os.access(CHROMIUM, os.X_OK):
            raise FileNotFoundError("Chromium is not at %s" % CHROMIUM)
        self._own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="tavrelo-web-profile-")
        flags = [
            "--headless",
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-extensions",
            "--password-store=basic",
            # A tab in the background keeps running and painting, as two open windows do.
            "--disable-renderer-backgrounding",
            "--disable-background-timer-throttling",
            "--disable-backgrounding-occluded-windows",
            "--remote-debugging-port=0",
            "--user-data-dir=" + self.profile,
            "about:blank",
        ]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # Chromium refuses its sandbox to root
        self._process = subprocess.Popen(
            [CHROMIUM, *flags],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            start_new_session=True,
        )
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        end = time.monotonic() + 30
        while not (os.path.exists(port_file) and open(port_file).read().count("\n") >= 1):
            if self._process.poll() is not None or time.monotonic() > end:
                raise RuntimeError("Chromium did not start")
            time.sleep(0.05)
        self.port = int(open(port_file).read().split("\n")[0])
        os.remove(port_file)  # the next start on this profile writes its own

    def _http(self, path, method="GET"):
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path), method=method)
        with urllib.request.urlopen(request, timeout=30) as reply:
            return json.loads(reply.read())

    def tab(self, url="about:blank"):
        """A new page, with its events switched on, at url."""
        target = self._http("/json/new?about:blank", method="PUT")
        tab = Tab(target["webSocketDebuggerUrl"])
        tab.target_id = target["id"]
        for domain in ("Page", "Runtime", "Log", "Network"):
            tab.send(domain + ".enable")
        if url != "about:blank":
            tab.send("Page.navigate", url=url)
        return tab

    def close_tab(self, tab):
        tab.close()
        self._http("/json/close/" + tab.target_id)

    def stop(self, keep_profile=False):
        """Ends Chromium as a user would close it, so that the profile is written out."""
        try:
            version = self._http("/json/version")
            ws = websocket.create_connection(
                version["webSocketDebuggerUrl"], timeout=30, suppress_origin=True
            )
            ws.send(json.dumps({"id": 1, "method": "Browser.close"}))
            ws.close()
            self._process.wait(timeout=30)
        except Exception:
            self._process.kill()
            self._process.wait()
        if self._own_profile and not keep_profile:
            shutil.rmtree(self.profile, ignore_errors=True)
