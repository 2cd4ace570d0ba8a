#!/usr/bin/python3
"""Serves the site (build/web) on 127.0.0.1, as scripts/serve-web and scripts/check-web do.
Usage: server.py SITE PORT [/PREFIX=FOLDER ...] -- further folders under a prefix (tests)."""
import functools
import http.server
import os
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }
    mounts = {}

    def translate_path(self, path):
        for prefix, folder in self.mounts.items():
            if path.startswith(prefix + "/"):
                return http.server.SimpleHTTPRequestHandler.translate_path(
                    self, path[len(prefix):]).replace(self.directory, folder, 1)
        return super().translate_path(path)

    def end_headers(self):
        # Always asked again: the service worker is what keeps the site for offline starts.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    site, port = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    for mount in sys.argv[3:]:
        prefix, folder = mount.split("=", 1)
        SiteHandler.mounts[prefix] = os.path.abspath(folder)
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"serving {site} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


main()
