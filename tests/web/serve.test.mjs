// The page's static server answers only for files really inside its folder, only to GET and HEAD
// and only under its own address; it streams what it sends, and a wrong command line gets one line.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { once } from "node:events";
import { request } from "node:http";
import { mkdtemp, mkdir, writeFile, readFile, rm, symlink, truncate } from "node:fs/promises";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "./serve.mjs";

const program = fileURLToPath(new URL("./serve.mjs", import.meta.url));

// One request; resolves with the status, the headers and the body's length (the body is drained,
// never kept, so that many large downloads cost the asker nothing).
function ask(url, { method = "GET", headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const sent = request(url, { method, headers }, (response) => {
      let length = 0;
      response.on("data", (chunk) => (length += chunk.length));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, length }));
      response.on("error", reject);
    });
    sent.on("error", reject);
    sent.end();
  });
}

async function withFolder(body) {
  const root = await mkdtemp(join(tmpdir(), "spectra-serve-"));
  try {
    await body(root);
  } finally {
    await rm(root, { recursive: true, force: true });
  }
}

// The server as play.sh runs it; resolves with the child and the address it printed.
async function startProgram(args) {
  const child = spawn(process.execPath, [program, ...args], { stdio: ["ignore", "pipe", "pipe"] });
  let printed = "";
  child.stdout.setEncoding("utf8");
  for await (const chunk of child.stdout) {
    printed += chunk;
    const found = printed.match(/http:\/\/127\.0\.0\.1:\d+\//);
    if (found) return { child, url: found[0] };
  }
  throw new Error(`the server printed no address: ${printed}`);
}

async function runProgram(args) {
  const child = spawn(process.execPath, [program, ...args], { stdio: ["ignore", "pipe", "pipe"] });
  // A server that starts when it should have refused is stopped, and the case fails on its status.
  const deadline = setTimeout(() => child.kill(), 10_000);
  let errors = "";
  child.stderr.setEncoding("utf8");
  child.stderr.on("data", (chunk) => (errors += chunk));
  const [status] = await once(child, "exit");
  clearTimeout(deadline);
  return { status, errors };
}

test("the server keeps to the real folder, links included, and outlives bad addresses", () =>
  withFolder(async (folder) => {
    const root = join(folder, "page");
    await mkdir(join(root, "sub"), { recursive: true });
    await writeFile(join(root, "spectra.html"), "<p>page</p>");
    await writeFile(join(folder, "outside.txt"), "secret");
    await symlink("/etc/passwd", join(root, "passwd"));
    await symlink("/etc", join(root, "etc"));
    await symlink(join(folder, "outside.txt"), join(root, "sub", "outside.txt"));
    await symlink("../spectra.html", join(root, "sub", "page.html"));
    // Opening a pipe for reading waits for a writer: the server must not.
    execFileSync("mkfifo", [join(root, "pipe")]);
    // Given with a trailing slash, as a shell's completion writes it.
    const { server, url } = await serve(root + "/");
    try {
      const cases = [
        ["", 200],
        ["spectra.html", 200],
        ["sub/page.html", 200],
        ["missing.js", 404],
        ["sub", 404],
        ["pipe", 404],
        ["passwd", 403],
        ["etc/passwd", 403],
        ["sub/outside.txt", 403],
        ["..%2f..%2fetc%2fpasswd", 403],
        ["%E0%A4%A", 400],
      ];
      for (const [path, status] of cases) {
        assert.equal((await ask(url + path)).status, status, path);
      }
      const page = await fetch(url);
      assert.equal(page.headers.get("content-type"), "text/html; charset=utf-8");
      assert.equal(await page.text(), "<p>page</p>");
    } finally {
      server.close();
    }
  }));

test("the server answers GET and HEAD under its own address only", () =>
  withFolder(async (root) => {
    await writeFile(join(root, "spectra.html"), "<p>page</p>");
    const { server, url } = await serve(root);
    const port = new URL(url).port;
    try {
      const head = await ask(url, { method: "HEAD" });
      assert.equal(head.status, 200);
      assert.equal(head.headers["content-length"], "11");
      assert.equal(head.length, 0);
      for (const method of ["POST", "PUT", "DELETE", "OPTIONS", "PATCH"]) {
        const refused = await ask(url, { method });
        assert.equal(refused.status, 405, method);
        assert.equal(refused.headers.allow, "GET, HEAD", method);
      }
      // A page of another site whose name was made to point here (DNS rebinding) asks with its
      // own name; the loopback names at this port are the only ones served.
      const hosts = [
        [`127.0.0.1:${port}`, 200],
        [`localhost:${port}`, 200],
        [`attacker.example:${port}`, 421],
        ["127.0.0.1:1", 421],
        ["127.0.0.1", 421],
      ];
      for (const [host, status] of hosts) {
        assert.equal((await ask(url, { headers: { Host: host } })).status, status, host);
      }
    } finally {
      server.close();
    }
  }));

test("200 parallel downloads of a 32 MB file keep the server's memory small", () =>
  withFolder(async (root) => {
    const size = 32 << 20;
    const big = join(root, "big.data");
    await writeFile(big, "");
    await truncate(big, size);
    const { child, url } = await startProgram([root, "0"]);
    const bound = 500 << 20;
    let peak = 0;
    // Sampled while the downloads run; past the bound the server is stopped at once, so that a
    // server that buffers does not take the machine's memory with it.
    const sample = async () => {
      try {
        const status = await readFile(`/proc/${child.pid}/status`, "utf8");
        peak = Math.max(peak, Number(status.match(/VmRSS:\s+(\d+)/)[1]) * 1024);
        if (peak > bound) child.kill("SIGKILL");
      } catch {
        // The server has gone; the downloads report it.
      }
    };
    const sampler = setInterval(sample, 20);
    try {
      const downloads = await Promise.allSettled(Array.from({ length: 200 }, () => ask(url + "big.data")));
      await sample();
      assert.ok(peak < bound, `the server's resident memory reached ${(peak / 2 ** 20).toFixed(0)} MB`);
      for (const download of downloads) {
        assert.equal(download.status, "fulfilled", String(download.reason));
        assert.equal(download.value.length, size);
      }
      console.log(`serve: peak resident memory over 200 parallel 32 MB downloads: ${(peak / 2 ** 20).toFixed(1)} MB`);
    } finally {
      clearInterval(sampler);
      child.kill();
    }
  }));

test("a wrong command line gets one line and status 2", () =>
  withFolder(async (root) => {
    const busy = createServer();
    await new Promise((resolve) => busy.listen(0, "127.0.0.1", resolve));
    const busyPort = String(busy.address().port);
    try {
      const cases = [
        [[], /^usage: node serve\.mjs FOLDER \[PORT\]\n$/],
        [[join(root, "missing")], /^serve: .*missing: no such folder\n$/],
        [[root, "eighty"], /^serve: eighty: the port is a whole number from 0 to 65535\n$/],
        [[root, "70000"], /^serve: 70000: the port is a whole number from 0 to 65535\n$/],
        [[root, busyPort], new RegExp(`^serve: port ${busyPort} on 127\\.0\\.0\\.1 is in use\\n$`)],
      ];
      for (const [args, message] of cases) {
        const { status, errors } = await runProgram(args);
        assert.equal(status, 2, args.join(" "));
        assert.match(errors, message, args.join(" "));
      }
    } finally {
      busy.close();
    }
  }));
