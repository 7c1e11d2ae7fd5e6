// A small HTTP server on 127.0.0.1 for the tests: serves folders under URL
// prefixes, notes every request, and can be told to refuse all of them.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
                ".webmanifest": "application/manifest+json", ".png": "image/png", ".xml": "application/xml" };

// folders: { "/prefix/": "/a/folder" }. Resolves to { base, requests, close }.
export function Serve(folders) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    requests.push(path);
    const prefix = Object.keys(folders).find((name) => path.startsWith(name));
    const relative = prefix === undefined ? null : normalize(path.slice(prefix.length) || "index.html");
    if (relative === null || relative.startsWith("..")) { response.writeHead(404).end(); return; }
    const file = join(folders[prefix], relative.endsWith("/") ? relative + "index.html" : relative);
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream",
                                "Cache-Control": "no-cache" });
      response.end(body);
    } catch (error) {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    base: `http://127.0.0.1:${server.address().port}`,
    requests,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  })));
}
