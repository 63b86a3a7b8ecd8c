// Progress in the browser's localStorage: one value, quizrun.prefs; a damaged one is set aside, and a
// write that the browser refuses is tried again with the next change.
import assert from "node:assert/strict";
import { test } from "node:test";

import { consoleLine, drive, newPhone, openGame, servedSite, state, tap, until } from "./support.mjs";

const served = servedSite();

test("a stored value that does not parse is set aside and the game starts with no progress", async () => {
  const context = await newPhone(served.browser);
  const page = await openGame(context, served.server.url + "?lang=English");
  await drive(page, { cmd: "prefs", set: { heart: 5 } });
  await drive(page, { cmd: "tick" });
  assert.equal(JSON.parse(await page.evaluate(() => localStorage.getItem("quizrun.prefs"))).prefs.heart, 5);

  await page.evaluate(() => localStorage.setItem("quizrun.prefs", '{"version":1,"prefs":{"heart":'));
  page.lines.length = 0;
  await page.reload();
  await consoleLine(page, "first frame drawn: MainMenu");
  const line = await consoleLine(page, "set aside as quizrun.prefs.corrupt-");
  assert.match(line, /^\[error\] preference store: the stored value quizrun.prefs is not JSON/);
  assert.equal((await state(page)).data.heart, 0);
  const stored = await page.evaluate(() => Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)]));
  const aside = stored.find(([k]) => /^quizrun\.prefs\.corrupt-\d{8}T\d{6}Z$/.test(k));
  assert.ok(aside, JSON.stringify(stored));
  assert.equal(aside[1], '{"version":1,"prefs":{"heart":');
  await context.close();
});

test("a write the browser refuses logs one line, and the change is saved with the next one", async () => {
  const context = await newPhone(served.browser);
  // A storage that can be made full from the test.
  await context.addInitScript(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (window.storageFull) throw new DOMException("the quota has been exceeded", "QuotaExceededError");
      return setItem.call(this, key, value);
    };
  });
  const page = await openGame(context, served.server.url + "?lang=English");
  const stored = async () => JSON.parse(await page.evaluate(() => localStorage.getItem("quizrun.prefs"))).prefs;
  await drive(page, { cmd: "tick" });
  await page.evaluate(() => { window.storageFull = true; });
  await tap(page, context, "Canvas/mute");
  await until(page, { state: "data.noMute" }, false, 60);
  await drive(page, { cmd: "tick", frames: 30 });
  const refusals = page.lines.filter((l) => l.includes("the browser refused to save"));
  assert.equal(refusals.length, 1, page.lines.join("\n"));
  assert.match(refusals[0], /QuotaExceededError/);
  assert.equal((await stored()).noMute, undefined);

  await page.evaluate(() => { window.storageFull = false; });
  await drive(page, { cmd: "tick", frames: 10 });
  assert.equal((await stored()).noMute, undefined, "written without a change");
  await tap(page, context, "Canvas/play");
  await until(page, { state: "data.noMute" }, true, 60);
  await drive(page, { cmd: "tick" });
  assert.equal((await stored()).noMute, 1);
  await context.close();
});
