// Offline and installable: a phone that opened the game once plays it again without a network, and a
// new build replaces the cached one at the next visit.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { consoleLine, launch, newPhone, openGame, serve, site, state } from "./support.mjs";

let copy, server, browser;
before(async () => {
  // The test serves its own copy of the site, so that it can put a "new build" in its place.
  copy = mkdtempSync(join(tmpdir(), "quizrun-site-"));
  cpSync(site, copy, { recursive: true });
  server = await serve(copy);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
  rmSync(copy, { recursive: true, force: true });
});

// The files the page fetches after the first frame (the whole font, pictures, topics, sounds, the install
// icons), all of which offline play needs too: every file under assets/ and fonts/, and each of them in
// the page's list.
function laterCount(dir) {
  const files = ["assets", "fonts"].flatMap((top) =>
    readdirSync(join(dir, top), { recursive: true }).filter((n) => statSync(join(dir, top, n)).isFile()).map((n) => `${top}/${n}`));
  const listed = JSON.parse(/var LATER = (\[.*?\]);/.exec(readFileSync(join(dir, "index.html"), "utf8"))[1]);
  for (const file of files) assert.ok(listed.includes(file), `${file} is not in the page's later list`);
  return listed.length;
}

const buildOf = (dir) => /var BUILD = "([0-9a-f]+)"/.exec(readFileSync(join(dir, "index.html"), "utf8"))[1];

// The same program under another stamp, as a rebuild would serve it.
function rebuild(dir, stamp) {
  const old = buildOf(dir);
  for (const name of readdirSync(dir).filter((n) => /\.(html|js)$/.test(n))) {
    const path = join(dir, name);
    writeFileSync(path, readFileSync(path, "utf8").split(old).join(stamp));
  }
}

async function cacheNames(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  return page.evaluate(() => caches.keys());
}

test("the game plays from the cache without a network, and a new build replaces the cached one", async () => {
  const context = await newPhone(browser);
  const first = buildOf(copy);
  const later = laterCount(copy);
  assert.ok(later > 0);
  let page = await openGame(context, server.url + "?lang=English");
  await consoleLine(page, `later files: ${later} of ${later} in place`);
  assert.deepEqual(await cacheNames(page), ["quizrun-" + first]);
  await page.close();

  await context.setOffline(true);
  page = await openGame(context, server.url + "?lang=English");
  assert.equal((await state(page)).scene, "MainMenu");
  await consoleLine(page, `later files: ${later} of ${later} in place`);
  await page.close();
  await context.setOffline(false);

  rebuild(copy, "0123456789ab");
  page = await openGame(context, server.url + "?lang=English");
  assert.ok(page.lines.every((l) => !l.includes("page error")), page.lines.join("\n"));
  // The tab is put in the background while the new build installs: software-rendered WebGL at a phone's
  // resolution keeps headless Chromium's main thread too busy to start the new service worker.
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  for (let i = 0; i < 300 && (await cacheNames(page)).join() !== "quizrun-0123456789ab"; ++i) await page.waitForTimeout(50);
  assert.deepEqual(await cacheNames(page), ["quizrun-0123456789ab"]);
  await page.close();

  await context.setOffline(true);
  page = await openGame(context, server.url);
  assert.match(await page.content(), /var BUILD = "0123456789ab"/);
  await consoleLine(page, "first frame drawn: MainMenu");
  await context.close();
});
