"""Loopback HTTP server for the web toolkit's callers: serves one PNG (any path ending in .png)
and a text body and counts the requests of each path; answers a POST to /upload/<outcome> as an
avatar upload service would (uploaded, no-url, not-json, refused). Prints its port and its
process id on the first line, then serves until it is terminated."""
import json
import http.server
import os
import sys
from collections import Counter

PICTURE = open(sys.argv[1], "rb").read()
hits = Counter()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/hits":
            body = str(hits[self.path.split("?", 1)[1]]).encode()
        else:
            hits[path] += 1
            body = PICTURE if path.endswith(".png") else b"this is not a picture"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        base = "http://127.0.0.1:%d" % self.server.server_address[1]
        answers = {
            "/upload/uploaded": json.dumps({"result": "1", "url": base + "/avatars/new.png"}),
            "/upload/no-url": json.dumps({"result": "1", "url": ""}),
            "/upload/not-json": "<html>502 Bad Gateway</html>",
            "/upload/refused": json.dumps({"result": "0", "message": "bad access_key"}),
        }
        body = answers.get(self.path, "").encode()
        self.send_response(200 if self.path in answers else 404)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], os.getpid(), flush=True)
server.serve_forever()
