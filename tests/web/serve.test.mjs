// The page's static server answers only for files inside its folder, and a malformed address
// gets an error, never a stopped server.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, writeFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "./serve.mjs";

test("the server keeps to its folder and outlives bad addresses", async () => {
  const root = await mkdtemp(join(tmpdir(), "spectra-serve-"));
  await writeFile(join(root, "spectra.html"), "<p>page</p>");
  const { server, url } = await serve(root);
  try {
    const cases = [
      ["", 200],
      ["spectra.html", 200],
      ["missing.js", 404],
      ["..%2f..%2fetc%2fpasswd", 403],
      ["%E0%A4%A", 400],
    ];
    for (const [path, status] of cases) {
      assert.equal((await fetch(url + path)).status, status, path);
    }
    assert.equal(await (await fetch(url)).text(), "<p>page</p>");
  } finally {
    server.close();
    await rm(root, { recursive: true, force: true });
  }
});
