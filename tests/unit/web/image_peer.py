"""Loopback HTTP server for the image loader tests: serves one PNG and a text body and counts
the requests of each path. Prints its port and its process id on the first line, then serves
until it is terminated."""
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

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], os.getpid(), flush=True)
server.serve_forever()
