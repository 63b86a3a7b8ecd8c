// The page itself: the map drawn on a phone, the sound that starts at the first tap, one game per
// browser, and a clear word where WebGL is missing.
import assert from "node:assert/strict";
import { test } from "node:test";

import { consoleLine, drive, launch, newPhone, openGame, screenshot, servedSite, toPage } from "./support.mjs";

const served = servedSite();

const near = (actual, expected, by = 10) => actual.every((v, i) => Math.abs(v - expected[i]) <= by);

test("the page loads and draws the world map in its 9:16 play area", async () => {
  const context = await newPhone(served.browser);
  const page = await openGame(context, served.server.url + "?lang=English");
  const shot = await screenshot(page);
  // 390 x 844 CSS pixels at a ratio of 3: the play area is the canvas's full width, 9:16.
  assert.deepEqual([shot.width, shot.height], [1170, 2080]);
  // The night sky behind the map, and the first world's card in its own colour.
  const [r, g, b] = shot.pixel(20, 20);
  assert.ok(b > r + 30 && r + g + b < 300, `corner ${shot.pixel(20, 20)}`);
  const card = await drive(page, { cmd: "find", path: "Canvas/slidePage/content/World0/Image" });
  const [x, y] = card.screenRect;
  const inCard = shot.pixel(Math.round(x + 30), Math.round(shot.height - 1 - (y + 30)));
  assert.ok(near(inCard, card.color.slice(0, 3).map((c) => c * 255), 24), `world card ${inCard} for ${card.color}`);
  assert.ok(!page.lines.some((l) => /\[error\]|page error/.test(l) && !l.includes("OnExpressAdLoad")), page.lines.join("\n"));
  await context.close();
});

test("sound is suspended until the first tap and runs after it", async () => {
  const context = await newPhone(served.browser);
  // Nothing may be evaluated in the page before the tap: that would count as a gesture.
  const page = await openGame(context, served.server.url + "?lang=English");
  await consoleLine(page, "sound: suspended");
  assert.ok(!page.lines.some((l) => l.includes("sound: running")));
  const bar = toPage(page, context, [585, -50]);  // on the black bar below the play area
  await page.touchscreen.tap(bar.x, bar.y);
  await consoleLine(page, "sound: running", 5000);
  await context.close();
});

test("a hidden tab runs no game frame and holds the sound; back, the game goes on where it was", async () => {
  const context = await newPhone(served.browser);
  const page = await openGame(context, served.server.url + "?lang=English");
  await page.keyboard.press("ArrowLeft");  // a gesture: the sound runs
  await consoleLine(page, "sound: running", 5000);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const frame = async () => (await drive(page, { cmd: "state" })).frame;
  page.lines.length = 0;
  await setHidden(true);
  await consoleLine(page, "sound: suspended", 5000);
  const hiddenAt = await frame();
  await page.waitForTimeout(1000);
  assert.equal(await frame(), hiddenAt, "frames ran while the tab was hidden");
  await setHidden(false);
  await consoleLine(page, "sound: running", 5000);
  const back = Date.now();
  await page.waitForTimeout(300);
  const ran = (await frame()) - hiddenAt;
  // Real time at 60 frames a second since the tab came back, not the second it was away.
  assert.ok(ran > 0 && ran <= Math.ceil(((Date.now() - back) / 1000) * 60) + 10, `${ran} frames`);
  await context.close();
});

test("a second tab of the game says that it is open in another tab and does not start", async () => {
  const context = await newPhone(served.browser);
  const first = await openGame(context, served.server.url);
  const second = await openGame(context, served.server.url, { wait: false });
  await consoleLine(second, "the game is open in another tab");
  assert.match(await second.textContent("#message"), /open in another tab/);
  assert.ok(!second.lines.some((l) => l.includes("first frame drawn")));
  // Once the first tab is gone, a reload of the second plays. The browser lets a closed tab's lock go
  // a moment after the tab has gone (later on a loaded machine): the reload waits for that moment.
  await first.close();
  await second.waitForFunction(async () => !(await navigator.locks.query()).held.some((l) => l.name === "quizrun"),
                               null, { timeout: 30000, polling: 50 });
  second.lines.length = 0;
  await second.reload();
  await consoleLine(second, "first frame drawn: MainMenu");
  await context.close();
});

test("without WebGL the page says so instead of staying black", async () => {
  const noGl = await launch(["--disable-webgl", "--disable-3d-apis"]);
  try {
    const context = await newPhone(noGl);
    const page = await openGame(context, served.server.url, { wait: false });
    await consoleLine(page, "webgl: not available");
    assert.match(await page.textContent("#message"), /needs WebGL/);
  } finally {
    await noGl.close();
  }
});
