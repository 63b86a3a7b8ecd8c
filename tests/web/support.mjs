// What the browser tests share: the site served on 127.0.0.1, Debian's Chromium driven by playwright-core,
// a phone-sized page, the game's driver, and touches at the game's objects.
import { spawn, execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";

import { after, before } from "node:test";

import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, "..", "..");
export const site = process.env.QUIZRUN_WEB_SITE || join(root, "build", "web", "site");

// A phone: 390 x 844 CSS pixels at three device pixels each, touch.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

export function findChromium() {
  if (process.env.QUIZRUN_CHROMIUM) return process.env.QUIZRUN_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (scripts/deps installs Debian's)");
}

// scripts/serve-web on a free port; resolves to { url, stop }.
export function serve(folder = site) {
  if (!existsSync(join(folder, "index.html"))) throw new Error(`${folder} holds no web build: run make web`);
  const server = spawn("python3", [join(root, "scripts", "serve-web"), "--site", folder, "--port", "0", "--quiet"],
                       { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((ok, fail) => {
    let text = "";
    const timer = setTimeout(() => fail(new Error("serve-web did not start")), 10000);
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /(http:\/\/[^ ]+\/)/.exec(text);
      if (m) {
        clearTimeout(timer);
        ok({ url: m[1], stop: () => server.kill() });
      }
    });
    server.on("exit", (code) => fail(new Error(`serve-web ended (${code})`)));
  });
}

export async function launch(args = []) {
  return chromium.launch({ executablePath: findChromium(), args });
}

// A page of the game, its console kept in page.lines; resolves once the map's first frame is drawn and
// (unless `later` is false) the files the page fetches after it are in place, so that a test may open
// any level at once.
export async function openGame(context, url, { wait = true, later = true } = {}) {
  const page = await context.newPage();
  watchConsole(page);
  await page.goto(url);
  if (wait) await consoleLine(page, "first frame drawn: MainMenu");
  if (wait && later) await consoleLine(page, "later files: ");
  return page;
}

export function watchConsole(page) {
  page.lines = [];
  page.on("console", (m) => page.lines.push(m.text()));
  page.on("pageerror", (e) => page.lines.push("page error: " + e.message));
}

// Waits for a console line holding `text` (seen already or still to come), without touching the page.
export async function consoleLine(page, text, timeout = 30000) {
  const deadline = Date.now() + timeout;
  while (Date.now() < deadline) {
    const line = page.lines.find((l) => l.includes(text));
    if (line) return line;
    await new Promise((r) => setTimeout(r, 25));
  }
  throw new Error(`no console line "${text}"; the console said:\n  ${page.lines.join("\n  ")}`);
}

// One driver command; the answer parsed. An ok:false answer fails the test unless `mayFail`.
export async function drive(page, command, { mayFail = false } = {}) {
  const line = await page.evaluate((c) => window.quizrun.driver(c), JSON.stringify(command));
  const answer = JSON.parse(line);
  if (!answer.ok && !mayFail) throw new Error(`${JSON.stringify(command)} answered ${line}`);
  return answer;
}

export const state = (page) => drive(page, { cmd: "state" });

// Runs game frames (synchronously, between animation frames) until the value holds.
export async function until(page, selector, equals, frames = 1200) {
  return drive(page, { cmd: "tick", until: { ...selector, equals }, max: frames });
}

// A play-area point (pixels, y up) in CSS pixels of the page, through the page's 9:16 letterbox.
export function toPage(page, context, [x, y]) {
  const { width, height } = page.viewportSize();
  const ratio = context.ratio;
  const cw = Math.round(width * ratio), ch = Math.round(height * ratio);
  let aw = cw, ah = Math.floor((cw * 16) / 9);
  if (cw * 16 > ch * 9) {
    ah = ch;
    aw = Math.floor((ch * 9) / 16);
  }
  const ax = Math.floor((cw - aw) / 2), ay = Math.floor((ch - ah) / 2);
  return { x: (ax + x) / ratio, y: (ch - (ay + y)) / ratio };
}

export async function newPhone(browser, options = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  context.ratio = (options.deviceScaleFactor ?? PHONE.deviceScaleFactor);
  return context;
}

// A tap at the middle of the object's rectangle on screen.
export async function tap(page, context, path) {
  const found = await drive(page, { cmd: "find", path });
  if (!found.exists || !found.activeInHierarchy) throw new Error(`${path} is not shown`);
  const [x, y, w, h] = found.screenRect;
  const at = toPage(page, context, [x + w / 2, y + h / 2]);
  await page.touchscreen.tap(at.x, at.y);
}

// A swipe as a finger makes it, through the DevTools protocol: down at the play area's centre, moves,
// up, `pixels` device pixels toward `dir`.
export async function swipe(page, context, dir, pixels = 300) {
  const { width, height } = page.viewportSize();
  const cx = width / 2, cy = height / 2;
  const d = { up: [0, -1], down: [0, 1], left: [-1, 0], right: [1, 0] }[dir];
  const span = pixels / context.ratio;
  const cdp = await context.newCDPSession(page);
  const at = (t) => [{ x: cx + d[0] * span * t, y: cy + d[1] * span * t }];
  // Chromium hands touch events to the page with its animation frames, and a slow frame (software WebGL
  // on a busy machine) runs up to five game frames: a stroke of many events would last long enough for
  // the runner to reach the next room with the finger still down, where the rest of it swipes again. A
  // few events keep the whole stroke within the runner's way to the door.
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
  for (let i = 1; i <= 3; ++i) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(i / 3) });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// A finger's stroke through the DevTools protocol along CSS-pixel `points` (down at the first, up at the
// last), one event an animation frame, so that the game sees it over several frames.
export async function stroke(page, context, points) {
  const cdp = await context.newCDPSession(page);
  const frame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [points[0]] });
  await frame();
  for (const p of points.slice(1)) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [p] });
    await frame();
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// The driver's screenshot as { width, height, pixel(x, y) -> [r, g, b] } (x, y from the top left).
export async function screenshot(page) {
  const shot = await drive(page, { cmd: "screenshot" });
  const rgb = decodePng(Buffer.from(shot.png, "base64"));
  return { ...shot, pixel: (x, y) => [...rgb.data.subarray((y * rgb.width + x) * 3, (y * rgb.width + x) * 3 + 3)] };
}

// A PNG of 8-bit RGB (what the game writes) or of a palette of 1 to 8 bits (the site's squeezed icons) as
// its rows of RGB pixels.
export function decodePng(bytes) {
  let at = 8, width = 0, height = 0, depth = 8, type = 2, palette = null;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      if (!((type === 2 && depth === 8) || (type === 3 && [1, 2, 4, 8].includes(depth)))) throw new Error("not an 8-bit RGB or palette PNG");
    } else if (kind === "PLTE") {
      palette = body;
    } else if (kind === "IDAT") {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const channels = type === 2 ? 3 : 1;
  const stride = Math.ceil((width * channels * depth) / 8), bpp = Math.max(1, (channels * depth) / 8);
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= bpp ? rows[y * stride + x - bpp] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? rows[(y - 1) * stride + x - bpp] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 255;
    }
  }
  if (type === 2) return { width, height, data: rows };
  const data = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const bit = x * depth, byte = rows[y * stride + (bit >> 3)];
      const index = (byte >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      palette.copy(data, (y * width + x) * 3, index * 3, index * 3 + 3);
    }
  return { width, height, data };
}

// Door digits of a topic's result as swipe directions.
export const DOORS = { 1: "up", 2: "right", 3: "down", 4: "left" };

// The site served and Chromium launched once for a test file: `served.server` and `served.browser`
// are there from the file's first test on, and stopped after its last.
export function servedSite() {
  const served = {};
  before(async () => {
    served.server = await serve();
    served.browser = await launch();
  });
  after(async () => {
    await served.browser?.close();
    served.server?.stop();
  });
  return served;
}
