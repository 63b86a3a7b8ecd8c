// The page itself: the map drawn on a phone, the sound that starts at the first tap, a phone held
// sideways and a window of another shape, the loading screen and the manifest, one game per browser,
// and a clear word where WebGL is missing.
import assert from "node:assert/strict";
import { test } from "node:test";

import { readFileSync, statSync } from "node:fs";
import { join } from "node:path";

import { consoleLine, decodePng, drive, launch, newPhone, openGame, screenshot, servedSite, site, toPage, watchConsole } from "./support.mjs";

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

test("a phone held sideways runs no game frame under a notice in the game's language; upright, the game goes on", async () => {
  for (const [lang, notice] of [["English", "Turn your phone upright to play"], ["zh_CN", "请把手机竖过来继续游戏"]]) {
    const context = await newPhone(served.browser);
    const page = await openGame(context, served.server.url + "?lang=" + lang);
    const frame = async () => (await drive(page, { cmd: "state" })).frame;
    page.lines.length = 0;
    await page.setViewportSize({ width: 844, height: 390 });
    await consoleLine(page, "phone held sideways: the game waits", 5000);
    const sidewaysAt = await frame();
    assert.equal(await page.locator("#turn").isVisible(), true, "the notice shows");
    assert.equal(await page.locator("#turn-text").textContent(), notice);
    await page.waitForTimeout(600);
    assert.equal(await frame(), sidewaysAt, "frames ran while the phone was sideways");
    await page.setViewportSize({ width: 390, height: 844 });
    await consoleLine(page, "phone upright: the game goes on", 5000);
    await page.waitForTimeout(300);
    assert.ok((await frame()) > sidewaysAt, "the game did not go on upright");
    assert.equal(await page.locator("#turn").isVisible(), false, "the notice stays");
    await context.close();
  }
});

test("a computer's window of any shape plays on, its bars in the scene's backdrop colours", async () => {
  const context = await served.browser.newContext({ viewport: { width: 1000, height: 500 } });
  const page = await openGame(context, served.server.url + "?lang=English");
  const frame = async () => (await drive(page, { cmd: "state" })).frame;
  const at = await frame();
  await page.waitForTimeout(300);
  assert.ok((await frame()) > at, "a wide window stopped the game");
  const whole = async () => {
    const shot = await drive(page, { cmd: "screenshot", surface: true });
    return { ...shot, rgb: decodePng(Buffer.from(shot.png, "base64")) };
  };
  const pixel = ({ rgb }, x, y) => [...rgb.data.subarray((y * rgb.width + x) * 3, (y * rgb.width + x) * 3 + 3)];
  // The map's sky carries into the bars on both sides: near the colour just inside the play area.
  const map = await whole();
  assert.deepEqual([map.width, map.height], [1000, 500]);
  const left = Math.floor((1000 - 281) / 2);
  for (const [bar, inside] of [[[10, 20], [left + 3, 20]], [[990, 20], [1000 - left - 4, 20]]]) {
    const b = pixel(map, ...bar), i = pixel(map, ...inside);
    assert.ok(b[0] + b[1] + b[2] > 60 && near(b, i, 45), `bar ${b} beside the sky ${i}`);
  }
  // The level's bars are its background colour.
  await drive(page, { cmd: "load", scene: "StartSpace", level: 1, world: 0 });
  await drive(page, { cmd: "tick", frames: 30 });
  assert.ok(near(pixel(await whole(), 10, 250), [23, 28, 51], 6), "the level's bars");
  await context.close();
});

test("the loading screen names the game and counts every file the page waits for; title and lang follow the game", async () => {
  const sizes = Object.fromEntries(["quizrun.js", "quizrun.wasm", "quizrun.data"].map((f) => [f, statSync(join(site, f)).size]));
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  for (const [lang, name, htmlLang] of [["English", "Quiz Run", "en"], ["zh_CN", "答题快跑", "zh-CN"]]) {
    const context = await newPhone(served.browser, { serviceWorkers: "block" });
    const page = await context.newPage();
    watchConsole(page);
    // The program itself is held back: the bar must not be full while the page still waits for it.
    let release;
    const held = new Promise((r) => (release = r));
    await page.route(/quizrun\.wasm\?/, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(served.server.url + "?lang=" + lang);
    const waiting = Math.floor((100 * (sizes["quizrun.js"] + sizes["quizrun.data"])) / total);
    await page.locator("#percent").filter({ hasText: `${waiting} %` }).waitFor({ timeout: 20000 });
    assert.equal(await page.locator("#name").textContent(), name);
    assert.equal(await page.locator("#loading").isVisible(), true);
    assert.equal(await page.title(), name);
    release();
    await consoleLine(page, "first frame drawn: MainMenu");
    assert.equal(await page.locator("#loading").isVisible(), false);
    assert.equal(await page.title(), name);
    assert.equal(await page.evaluate(() => document.documentElement.lang), htmlLang);
    await context.close();
  }
});

test("the manifest names the app and marks an icon maskable only where its art keeps to the safe circle", () => {
  const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
  assert.ok(manifest.id, "the manifest has an id");
  const purposes = manifest.icons.flatMap((icon) => icon.purpose.split(" "));
  assert.ok(purposes.includes("any") && purposes.includes("maskable"), JSON.stringify(manifest.icons));
  for (const icon of manifest.icons.filter((i) => i.purpose.split(" ").includes("maskable"))) {
    const png = decodePng(readFileSync(join(site, icon.src)));
    const at = (x, y) => [...png.data.subarray((y * png.width + x) * 3, (y * png.width + x) * 3 + 3)];
    const background = at(0, 0);
    const safe = 0.4 * png.width;
    let outside = 0;
    for (let y = 0; y < png.height; ++y)
      for (let x = 0; x < png.width; ++x)
        if (Math.hypot(x + 0.5 - png.width / 2, y + 0.5 - png.height / 2) > safe && !near(at(x, y), background, 0)) ++outside;
    assert.equal(outside, 0, `${icon.src}: ${outside} pixels of art outside the safe circle`);
  }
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
