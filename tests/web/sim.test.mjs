// The simulator built for node plays the very matches of the native one: a seeded run's --json
// summary is the same bytes, and so is the answer to a wrong command line.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { join } from "node:path";
import { root } from "./browser.mjs";

const native = join(root, "build", "release", "tools", "sim", "spectra-sim");
const web = join(root, "build", "web", "tools", "sim", "spectra-sim.js");

function both(args) {
  const run = (command, list) => spawnSync(command, list, { encoding: "utf8" });
  return [run(native, ["--jobs", "1", ...args]), run("node", [web, ...args])];
}

test("a seeded run gives the native summary, byte for byte", () => {
  for (const args of [["--seed", "7", "--matches", "40", "--all-options"],
                      ["--seed", "3", "--matches", "20", "--players", "2", "--complexity", "hard", "--frame-time", "0.1"]]) {
    const [mine, theirs] = both([...args, "--json", "--no-progress"]);
    assert.equal(mine.status, 0, mine.stderr);
    assert.equal(theirs.status, 0, theirs.stderr);
    assert.ok(mine.stdout.length > 100);
    assert.equal(theirs.stdout, mine.stdout, `summaries differ for ${args.join(" ")}`);
  }
});

test("a wrong command line is refused the same way", () => {
  const [mine, theirs] = both(["--frame-time", "nan"]);
  assert.equal(mine.status, 2);
  assert.equal(theirs.status, 2);
  assert.equal(theirs.stderr.split("\n")[0], mine.stderr.split("\n")[0]);
});
