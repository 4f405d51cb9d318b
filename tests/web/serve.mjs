// A static file server for the web page, on 127.0.0.1 only: used by the browser tests and by
// `scripts/play.sh --web`. Run as a program: node serve.mjs FOLDER [PORT] prints the page's address.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// Resolves with {server, url}; port 0 takes any free one.
export function serve(root, port = 0) {
  const base = normalize(root) + sep;
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      // A malformed address is the asker's fault, not a reason for the server to stop.
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(base, path === "/" ? "spectra.html" : path));
    if (!file.startsWith(base)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error("usage: node serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const { url } = await serve(root, Number(port || 8080));
  console.log(`Spectra is served at ${url} (Ctrl-C stops it)`);
}
