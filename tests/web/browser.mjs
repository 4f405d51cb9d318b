// What the browser tests share: the page served from the web build, Debian's headless Chromium
// driven by puppeteer-core, and the moves of a finger on the canvas through real pointer events.
import puppeteer from "puppeteer-core";
import { fileURLToPath } from "node:url";
import { dirname, join } from "node:path";
import { serve } from "./serve.mjs";

export const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const pageFolder = process.env.SPECTRA_WEB_PAGE || join(root, "build", "web", "app", "web");
const chromium = process.env.SPECTRA_CHROMIUM || "/usr/bin/chromium-headless-shell";

export async function start() {
  const { server, url } = await serve(pageFolder);
  const browser = await puppeteer.launch({ executablePath: chromium, args: ["--no-sandbox", "--disable-dev-shm-usage"] });
  return { server, url, browser, async stop() { await browser.close(); server.close(); } };
}

// A page at the given size, its errors kept; resolves once the game drew its first frame and
// every picture it asked for is decoded.
// A language other than the browser's own is what a browser set to it says (navigator.language).
export async function open(session, { width = 1024, height = 768, speed = 1, language = null } = {}) {
  const page = await session.browser.newPage();
  if (language) {
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setUserAgentOverride", { userAgent: await session.browser.userAgent(), acceptLanguage: language });
    await cdp.send("Emulation.setLocaleOverride", { locale: language });
  }
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  page.on("console", (message) => { if (message.type() === "error") page.errors.push(message.text()); });
  await page.setViewport({ width, height });
  await page.goto(`${session.url}?size=${width}x${height}&speed=${speed}`);
  await settle(page);
  return page;
}

export async function settle(page) {
  await page.waitForFunction(() => window.spectraHost && window.spectraHost.firstFrameAt !== null, { timeout: 60000 });
  await page.waitForFunction(() => window.spectraHost.imagesPending() === 0, { timeout: 60000 });
  await frames(page, 3);
}

// Waits for n more frames of the game.
export async function frames(page, n) {
  const start = await page.evaluate(() => window.spectraHost.frames());
  await page.waitForFunction((until) => window.spectraHost.frames() >= until, { timeout: 60000 }, start + n);
}

export const probe = (page) => page.evaluate(() => window.spectraProbe());

// Waits until the probe satisfies the condition; returns that probe.
export async function until(page, condition, what, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const seen = await probe(page);
    if (condition(seen)) return seen;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last probe: ${JSON.stringify(seen)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export async function tap(page, at) {
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.mouse.up();
}

export async function drag(page, from, to) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, { steps: 4 });
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
}

export function button(seen, tag) {
  const found = seen.buttons.find((b) => b.tag === tag);
  if (!found) throw new Error(`no button ${tag} on ${seen.screen}: ${JSON.stringify(seen.buttons)}`);
  return found;
}

// The canvas's pixel at CSS pixels from its top left, as [r, g, b].
export function pixel(page, x, y) {
  return page.evaluate((px, py) => {
    const canvas = document.getElementById("game");
    const scale = canvas.width / canvas.clientWidth;
    const data = canvas.getContext("2d").getImageData(Math.round(px * scale), Math.round(py * scale), 1, 1).data;
    return [data[0], data[1], data[2]];
  }, x, y);
}
