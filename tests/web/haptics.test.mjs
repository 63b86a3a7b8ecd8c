// The page's vibration on a phone: a wrong door pulses through navigator.vibrate, a win vibrates a
// pattern, and with the sound switched off nothing vibrates.
import assert from "node:assert/strict";
import { test } from "node:test";

import { DOORS, drive, newPhone, openGame, servedSite, state, until } from "./support.mjs";

const served = servedSite();

// A phone whose navigator.vibrate is recorded in window.vibrations.
async function vibratingPhone() {
  const context = await newPhone(served.browser);
  await context.addInitScript(() => {
    window.vibrations = [];
    Object.defineProperty(Navigator.prototype, "vibrate", {
      configurable: true,
      value: (pattern) => { window.vibrations.push(Array.from([].concat(pattern))); return true; },
    });
  });
  return context;
}

const vibrations = (page) => page.evaluate(() => window.vibrations.splice(0));

async function wrongDoor(page) {
  const { level } = await state(page);
  const door = [..."1234"].find((c) => !level.entry.result.includes(c));
  await drive(page, { cmd: "swipe", dir: DOORS[door] });
  await drive(page, { cmd: "tick", frames: 30 });
}

test("a wrong door pulses and a win vibrates a pattern, unless the sound is off", async () => {
  const context = await vibratingPhone();
  const page = await openGame(context, served.server.url + "?lang=English&seed=7");
  await drive(page, { cmd: "prefs", set: { level0: 3, heart: 0 } });
  await drive(page, { cmd: "load", scene: "StartSpace", level: 1, world: 0 });
  await until(page, { state: "level.controlSwitch" }, true, 600);
  await vibrations(page);
  await wrongDoor(page);
  const pulse = await vibrations(page);
  assert.equal(pulse.length, 1, JSON.stringify(pulse));
  assert.equal(pulse[0].length, 1);

  // The tutorial won: a pattern.
  await drive(page, { cmd: "load", scene: "StartSpace", level: 0, world: 0 });
  for (let topic = 0; topic < 50 && !(await drive(page, { cmd: "find", path: "Canvas/panelSucceed" })).activeInHierarchy; ++topic) {
    const { level } = await state(page);
    const door = [...level.entry.result].map((c) => DOORS[c]).find(Boolean);
    await until(page, { state: "level.controlSwitch" }, true, 900);
    if (door) await drive(page, { cmd: "swipe", dir: door });
    await until(page, { state: "level.topicLevel" }, level.topicLevel + 1, 900);
  }
  const win = await vibrations(page);
  assert.equal(win.length, 1, JSON.stringify(win));
  assert.ok(win[0].length >= 3, JSON.stringify(win));

  // Sound off: silent hands.
  await drive(page, { cmd: "prefs", set: { noMute: 0 } });
  await drive(page, { cmd: "load", scene: "StartSpace", level: 1, world: 0 });
  await until(page, { state: "level.controlSwitch" }, true, 600);
  await wrongDoor(page);
  assert.deepEqual(await vibrations(page), []);
  await context.close();
});
