// The game as a web page in Debian's headless Chromium: the page loads and draws its menu, the
// keyboard moves a focus and presses buttons (held keys walking it on, pressing once), a whole
// match is played through real pointer events (the page's probe says where the moves are), the
// in-game menu pauses the table, the options survive a reload, a match given up is on the record
// screen, the texts follow the browser's language and are measured as the Java host measures them.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { start, open, settle, probe, until, tap, drag, button, pixel, frames, root } from "./browser.mjs";

const kQuickPlay = 15, kCustomise = 16, kContinue = 17;  // menu buttons
const kPlayersToggle = 15, kOptionsBack = 18;           // options screen
const kPause = 600, kResume = 24, kAbandon = 20;        // table and in-game menu
const kRecord = 18, kRecordBack = 10;                   // the menu's record button; the record's back

let session;
before(async () => { session = await start(); });
after(async () => { await session.stop(); });

const isOrange = ([r, g, b]) => r > 200 && g > 120 && b < 100;
const isBlue = ([r, , b]) => b > r + 40;

test("the page loads and draws the menu, its buttons where the probe puts them", async () => {
  const page = await open(session);
  const seen = await until(page, (p) => p.screen === "menu" && !p.transition, "the menu");
  assert.deepEqual(seen.texts.slice(0, 2), ["Quick Play", "Customise"]);
  const quick = button(seen, kQuickPlay);
  // The quick play button's orange left of its label, the blue table round it.
  assert.ok(isOrange(await pixel(page, quick.x - 150, quick.y)), "quick play is drawn");
  assert.ok(isBlue(await pixel(page, quick.x, quick.y + 250)), "the menu's background is drawn");
  const timing = await page.evaluate(() => window.spectraHost.firstFrameAt - window.spectraHost.loadStarted);
  console.log(`figure: page load to the first frame ${timing.toFixed(0)} ms`);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the keyboard alone moves the focus, opens the options and goes back with Escape", async () => {
  const page = await open(session);
  const seen = await until(page, (p) => p.screen === "menu" && !p.transition, "the menu");
  const quick = button(seen, kQuickPlay);
  const isRing = ([r, g, b]) => r > 230 && g > 170 && g < 220 && b < 70;
  // The first Tab shows the ring on quick play: its left bar just outside the button.
  const ringAt = async () => {
    for (let x = quick.x - 260; x < quick.x - 150; x++) if (isRing(await pixel(page, x, quick.y))) return x;
    return null;
  };
  assert.equal(await ringAt(), null, "no ring before a key");
  await page.keyboard.press("Tab");
  await frames(page, 2);
  assert.notEqual(await ringAt(), null, "the ring beside quick play");
  // Quick play, help, customise: Enter presses the third.
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  await until(page, (p) => p.screen === "options" && !p.transition, "the options, by Enter");
  await page.keyboard.press("Escape");
  await until(page, (p) => p.screen === "menu" && !p.transition, "the menu again, by Escape");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a held Tab walks the focus on and a held Enter presses once", async () => {
  const page = await open(session);
  await until(page, (p) => p.screen === "menu" && !p.transition, "the menu");
  // Down three times without coming up: the first shows the ring, the browser's repeats walk on
  // to customise, the third in the menu's order.
  for (let i = 0; i < 3; i++) await page.keyboard.down("Tab");
  await page.keyboard.up("Tab");
  await page.keyboard.press("Enter");
  const options = await until(page, (p) => p.screen === "options" && !p.transition, "the options, by the held Tab");
  // On the options the first Enter only shows the ring, on the first toggle: its repeats must not
  // press it.
  for (let i = 0; i < 3; i++) {
    await page.keyboard.down("Enter");
    await frames(page, 2);
  }
  await page.keyboard.up("Enter");
  assert.deepEqual((await probe(page)).toggles, options.toggles, "a held Enter pressed a toggle");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a resized page shows the same picture scaled to fit, and taps land where it is drawn", async () => {
  const page = await open(session);
  await until(page, (p) => p.screen === "menu" && !p.transition, "the menu");
  await page.setViewport({ width: 800, height: 900 });
  await frames(page, 3);
  // 1024 x 768 points in 800 x 900 pixels: scale 0.78125, bars of 150 pixels above and below.
  const seen = await probe(page);
  const quick = button(seen, kQuickPlay);
  assert.ok(Math.abs(quick.x - 400) < 1 && Math.abs(quick.y - (150 + 0.4 * 768 * 0.78125)) < 1, JSON.stringify(quick));
  assert.deepEqual(await pixel(page, 400, 75), [0, 0, 0], "a bar above the picture");
  assert.ok(isOrange(await pixel(page, quick.x - 150 * 0.78125, quick.y)), "quick play, scaled");
  await tap(page, button(seen, kCustomise));
  await until(page, (p) => p.screen === "options" && !p.transition, "the options, after a tap on the scaled button");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a hidden page stops the game and its music, and a shown one goes on", async () => {
  const page = await open(session);
  // The table's theme, which the tap on quick play lets start.
  await tap(page, button(await until(page, (p) => p.screen === "menu" && !p.transition, "the menu"), kQuickPlay));
  await page.waitForFunction(() => SpectraPage.music.state === "playing", { timeout: 10000 });
  // The browser's side of hiding a tab, as a headless page is never hidden by itself.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  const frozen = await page.evaluate(() => window.spectraHost.frames());
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal(await page.evaluate(() => window.spectraHost.frames()), frozen, "no frame runs while hidden");
  assert.equal(await page.evaluate(() => SpectraPage.music.state), "paused");
  await setHidden(false);
  await frames(page, 3);
  assert.equal(await page.evaluate(() => SpectraPage.music.state), "playing");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a changed option survives a reload", async () => {
  const page = await open(session);
  await tap(page, button(await until(page, (p) => p.screen === "menu" && !p.transition, "the menu"), kCustomise));
  let options = await until(page, (p) => p.screen === "options" && !p.transition && p.toggles.length > 0, "the options");
  const players = () => options.toggles.find((t) => t.tag === kPlayersToggle);
  const before = players().value;
  const writes = await page.evaluate(() => window.spectraHost.settingsWrites());
  await tap(page, players());
  options = await until(page, (p) => p.toggles.find((t) => t.tag === kPlayersToggle).value !== before, "the toggle");
  const chosen = players().value;
  assert.notEqual(chosen, before);
  // The flush reached IndexedDB before the page goes.
  await page.waitForFunction((n) => window.spectraHost.settingsWrites() > n, { timeout: 10000 }, writes);
  await page.reload();
  await settle(page);
  await tap(page, button(await until(page, (p) => p.screen === "menu" && !p.transition, "the menu"), kCustomise));
  options = await until(page, (p) => p.screen === "options" && !p.transition && p.toggles.length > 0, "the options");
  assert.equal(players().value, chosen);
  await tap(page, button(options, kOptionsBack));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a reload in the middle of a match offers it again, and continue goes on where it stood", async () => {
  const page = await open(session, { speed: 8 });
  let seen = await until(page, (p) => p.screen === "menu" && !p.transition, "the menu");
  assert.equal(seen.buttons.some((b) => b.tag === kContinue), false, "nothing is saved yet");
  await tap(page, button(seen, kQuickPlay));
  await until(page, (p) => p.screen === "table" && !p.transition, "the table");
  // Three moves, then on to a moment when the saved match is the table's: the human to move,
  // nothing in flight, no board or colour asked (a last move may have opened one: answered too).
  let moves = 0;
  const deadline = Date.now() + 60000;
  for (;;) {
    assert.ok(Date.now() < deadline, "the human's turn comes within a minute");
    seen = await probe(page);
    const table = seen.screen === "table" ? seen.table : null;
    if (moves >= 3 && table && table.humansTurn && !table.busy && !table.board && table.colours.length === 0) break;
    if (table && (await move(page, seen))) moves++;
    await frames(page, 2);
  }
  const writes = await page.evaluate(() => window.spectraHost.settingsWrites());
  await frames(page, 2);
  await page.waitForFunction((n) => window.spectraHost.settingsWrites() >= n && !SpectraPage.syncing, { timeout: 10000 }, writes);
  const before = (await probe(page)).table;

  await page.reload();
  await settle(page);
  seen = await until(page, (p) => p.screen === "menu" && !p.transition, "the menu after the reload");
  await tap(page, button(seen, kContinue));
  seen = await until(page, (p) => p.screen === "table" && !p.transition, "the continued table");
  assert.equal(seen.table.round, before.round);
  assert.deepEqual(seen.table.hands, before.hands, "the same hands, nothing dealt anew");
  assert.equal(seen.table.humansTurn, true);

  // Giving up drops it: the menu offers no match to continue.
  await tap(page, button(seen, kPause));
  seen = await until(page, (p) => p.buttons.some((b) => b.tag === kAbandon), "the in-game menu");
  await tap(page, button(seen, kAbandon));
  seen = await until(page, (p) => p.screen === "menu" && !p.transition, "the menu");
  assert.equal(seen.buttons.some((b) => b.tag === kContinue), false);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The matches the record screen counts, opened from the menu and left again by its back button.
async function matchesOnTheRecord(page) {
  await tap(page, button(await until(page, (p) => p.screen === "menu" && !p.transition, "the menu"), kRecord));
  const seen = await until(page, (p) => p.screen === "stats" && !p.transition, "the record");
  const at = seen.texts.indexOf("Matches played");
  if (at < 0) assert.ok(seen.texts.includes("No matches played yet"), JSON.stringify(seen.texts));
  await tap(page, button(seen, kRecordBack));
  return at < 0 ? 0 : Number(seen.texts[at + 1]);
}

test("a match given up on the page is counted on its record screen", async () => {
  const page = await open(session, { speed: 8 });
  const before = await matchesOnTheRecord(page);
  await tap(page, button(await until(page, (p) => p.screen === "menu" && !p.transition, "the menu"), kQuickPlay));
  let seen = await until(page, (p) => p.screen === "table" && !p.transition, "the table");
  await tap(page, button(seen, kPause));
  seen = await until(page, (p) => p.buttons.some((b) => b.tag === kAbandon), "the in-game menu");
  await tap(page, button(seen, kAbandon));
  assert.equal(await matchesOnTheRecord(page), before + 1);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// One move of the human, from what the probe says is open: its kind, or null when none is open now.
async function move(page, seen) {
  const table = seen.table;
  if (table.board) return await tap(page, table.board), "board";
  if (table.colours.length > 0) return await tap(page, table.colours[0]), "colour";
  if (table.pass) return await tap(page, table.pass), "pass";
  if (!table.humansTurn || table.busy || table.paused) return null;
  if (table.playable.length > 0) return await drag(page, table.playable[0], table.indicator), "play";
  if (table.pile) return await tap(page, table.pile), "draw";
  return null;
}

test("a match is played to its end through pointer events, and the in-game menu pauses it", async () => {
  const page = await open(session, { speed: 8 });
  await tap(page, button(await until(page, (p) => p.screen === "menu" && !p.transition, "the menu"), kQuickPlay));
  let seen = await until(page, (p) => p.screen === "table" && !p.transition, "the table");

  // The in-game menu: the table pauses, and goes on after resume.
  await tap(page, button(seen, kPause));
  seen = await until(page, (p) => p.table.paused && p.buttons.some((b) => b.tag === kResume), "the in-game menu");
  const pausedAt = JSON.stringify(seen.table);
  await frames(page, 30);
  assert.equal(JSON.stringify((await probe(page)).table), pausedAt, "nothing moves while paused");
  await tap(page, button(seen, kResume));
  await until(page, (p) => !p.table.paused, "the table to resume");

  const started = await page.evaluate(() => window.spectraHost.events.map((line) => JSON.parse(line)));
  assert.equal(started[0].event, "gameStart");
  assert.equal(started[0].options.length, 6);

  let moves = 0, frameTimes = [];
  const kinds = {};
  const ended = () => page.evaluate(() => window.spectraHost.events.some((l) => /"game(Won|Lost)"/.test(l)));
  const deadline = Date.now() + 240000;
  while (!(await ended())) {
    assert.ok(Date.now() < deadline, "the match ends within four minutes");
    seen = await probe(page);
    const kind = seen.screen === "table" ? await move(page, seen) : null;
    if (kind) {
      kinds[kind] = (kinds[kind] || 0) + 1;
      moves++;
      if (moves === 1) await meterTheMix(page);
      if (moves === 3) frameTimes = await sampleFrames(page, 60);
      await frames(page, 2);
    } else {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  assert.ok(moves > 0, "the human played");
  // The first tap let sound start: the theme plays through Web Audio.
  assert.deepEqual(await page.evaluate(() => [SpectraPage.audio && SpectraPage.audio.state, SpectraPage.music.state]),
                   ["running", "playing"]);
  // What reached the speakers over the match: sound, and never the full scale the output clips at.
  const peak = await page.evaluate(() => window.mixPeak);
  console.log(`figure: the mix's loudest sample over the match ${peak.toFixed(3)} of full scale`);
  assert.ok(peak > 0 && peak < 1, `loudest sample ${peak}`);
  frameTimes.sort((a, b) => a - b);
  if (frameTimes.length > 0) console.log(`figure: ${moves} moves ${JSON.stringify(kinds)}; table frame mid-round: median ${frameTimes[frameTimes.length >> 1].toFixed(2)} ms, ` +
              `slowest ${frameTimes[frameTimes.length - 1].toFixed(2)} ms (game code and drawing, headless)`);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The loudest sample the page's mix sends out from now on, in window.mixPeak: an analyser on the
// mix, read every frame (its window is longer than a frame, so no sample is missed).
async function meterTheMix(page) {
  await page.evaluate(() => {
    const analyser = SpectraPage.audio.createAnalyser();
    analyser.fftSize = 4096;
    SpectraPage.mix.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    window.mixPeak = 0;
    const look = () => {
      analyser.getFloatTimeDomainData(samples);
      for (const x of samples) window.mixPeak = Math.max(window.mixPeak, Math.abs(x));
      requestAnimationFrame(look);
    };
    look();
  });
}

async function sampleFrames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const times = [];
    const step = () => {
      times.push(window.spectraHost.lastFrameMs());
      if (times.length < n) requestAnimationFrame(step); else resolve(times);
    };
    requestAnimationFrame(step);
  }), count);
}

test("text is measured as the Java host measures it, within a pixel", async () => {
  const page = await open(session);
  const texts = ["Quick Play", "Customise", "Schnelles Spiel", "Wähle eine Farbe", "AVA WAVE Ty 1234567890", "ÄÖÜ äöü ß"];
  for (const size of [12, 24.5, 48]) {
    const jar = join(root, "build", "release", "host", "spectra-host.jar");
    const java = execFileSync("java", ["-cp", jar, join(root, "tests", "web", "JavaMeasure.java"), String(size), ...texts],
                              { encoding: "utf8" }).trim().split("\n").map((line) => line.split(" ").map(Number));
    const page_ = await page.evaluate((list, s) => list.map((t) => window.spectraHost.measure(t, s)), texts, size);
    texts.forEach((text, i) => {
      assert.ok(Math.abs(page_[i].width - java[i][0]) <= 1, `width of "${text}" at ${size}: page ${page_[i].width}, Java ${java[i][0]}`);
      assert.ok(Math.abs(page_[i].height - java[i][1]) <= 1, `height at ${size}: page ${page_[i].height}, Java ${java[i][1]}`);
    });
  }
  await page.close();
});

test("a German browser gets the German texts", async () => {
  const page = await open(session, { language: "de-DE" });
  assert.equal(await page.evaluate(() => navigator.language), "de-DE");
  const seen = await until(page, (p) => p.screen === "menu" && !p.transition, "the menu");
  assert.deepEqual(seen.texts.slice(0, 2), ["Schnelles Spiel", "Anpassen"]);
  await page.close();
});
