// A static file server for the web page, on 127.0.0.1 only: used by the browser tests and by
// `scripts/play.sh --web`. Run as a program: node serve.mjs FOLDER [PORT] prints the page's address.
import { createServer } from "node:http";
import { constants } from "node:fs";
import { open, realpath, stat } from "node:fs/promises";
import { extname, join, sep } from "node:path";
import { pipeline } from "node:stream/promises";
import { fileURLToPath } from "node:url";

const address = "127.0.0.1";
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// The file an address names, by its real path (every link followed), or the status that refuses it.
async function fileFor(realRoot, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, "http://localhost").pathname);
  } catch {
    return { status: 400 };
  }
  if (path.includes("\0")) return { status: 400 };
  const named = join(realRoot, path === "/" ? "spectra.html" : path);
  if (!named.startsWith(realRoot + sep)) return { status: 403 };
  let real;
  try {
    real = await realpath(named);
  } catch {
    return { status: 404 };
  }
  // A link planted in the folder may point anywhere: only where it really leads counts.
  if (!real.startsWith(realRoot + sep)) return { status: 403 };
  return { real };
}

async function answer(realRoot, hosts, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  // Another site's page whose name was pointed at 127.0.0.1 (DNS rebinding) asks under that name.
  if (!hosts.has(request.headers.host)) {
    response.writeHead(421).end();
    return;
  }
  const { real, status } = await fileFor(realRoot, request.url);
  if (!real) {
    response.writeHead(status).end();
    return;
  }
  let file;
  try {
    // Without O_NONBLOCK, opening a pipe planted in the folder would wait for a writer.
    file = await open(real, constants.O_RDONLY | constants.O_NOFOLLOW | constants.O_NONBLOCK);
  } catch {
    response.writeHead(404).end();
    return;
  }
  try {
    const facts = await file.stat();
    if (!facts.isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[extname(real)] || "application/octet-stream",
      "Content-Length": facts.size,
      "Cache-Control": "no-store",
    });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    // Streamed: many large downloads at once must not each hold the whole file.
    await pipeline(file.createReadStream({ autoClose: false }), response);
  } catch {
    response.destroy();
  } finally {
    await file.close();
  }
}

// Resolves with {server, url}; port 0 takes any free one.
export async function serve(root, port = 0) {
  const realRoot = await realpath(root);
  let hosts = new Set();
  const server = createServer((request, response) => {
    answer(realRoot, hosts, request, response).catch(() => response.destroy());
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, address, resolve);
  });
  const bound = server.address().port;
  hosts = new Set([`${address}:${bound}`, `localhost:${bound}`]);
  return { server, url: `http://${address}:${bound}/` };
}

// What is wrong with the command line, in one line, or null.
async function commandLineFault(root, port) {
  if (!root) return "usage: node serve.mjs FOLDER [PORT]";
  const folder = await stat(root).catch(() => null);
  if (!folder?.isDirectory()) return `serve: ${root}: no such folder`;
  if (!/^\d{1,5}$/.test(port) || Number(port) > 65535) return `serve: ${port}: the port is a whole number from 0 to 65535`;
  return null;
}

function listenFault(error, port) {
  if (error.code === "EADDRINUSE") return `serve: port ${port} on ${address} is in use`;
  if (error.code === "EACCES") return `serve: port ${port} on ${address} needs privileges`;
  return `serve: ${error.message}`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = "8080"] = process.argv.slice(2);
  const fault = await commandLineFault(root, port);
  if (fault) {
    console.error(fault);
    process.exit(2);
  }
  try {
    const { url } = await serve(root, Number(port));
    console.log(`Spectra is served at ${url} (Ctrl-C stops it)`);
  } catch (error) {
    console.error(listenFault(error, port));
    process.exit(2);
  }
}
