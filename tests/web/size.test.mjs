// The page's module stays small enough to download: under 500 KB after gzip -9, as a server
// compresses it. A library compiled for speed instead of size, or one the page need not link,
// passes the bound.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { pageFolder } from "./browser.mjs";

const kMostGzipped = 500_000;

test("spectra.wasm is under 500 KB after gzip -9", () => {
  const module = readFileSync(join(pageFolder, "spectra.wasm"));
  const gzipped = gzipSync(module, { level: 9 }).length;
  console.log(`figure: spectra.wasm ${module.length} bytes, ${gzipped} after gzip -9`);
  assert.ok(gzipped < kMostGzipped, `spectra.wasm is ${gzipped} bytes after gzip -9, above ${kMostGzipped}`);
});
