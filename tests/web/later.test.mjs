// What the page fetches after the first frame: the map draws with its first font (a label of the map
// whose characters it lacks would draw blank until the whole font came), and a level opened
// before its topic file and the whole font are there waits for them on the map, then plays; a file that
// cannot come leaves the level to say so, on the map, instead of a wait without end.
import assert from "node:assert/strict";
import { test } from "node:test";

import { consoleLine, drive, newPhone, openGame, servedSite, state, tap, until } from "./support.mjs";

const served = servedSite();

const LEVEL0 = "Canvas/slidePage/content/World0/Image/Levels/Level0";

// A phone without the service worker, whose fetches the page's routes would not see.
const phone = () => newPhone(served.browser, { serviceWorkers: "block" });

// Holds back every request whose address holds `part` until the returned function is called (the page
// fetches its later files a few at a time in their order, so most of the files after it wait too).
async function holdBack(context, part, { fail = false } = {}) {
  let release;
  const released = new Promise((r) => (release = r));
  await context.route((url) => url.pathname.includes(part), async (route) => {
    await released;
    if (fail) await route.abort();
    else await route.continue();
  });
  return release;
}

for (const lang of ["ChineseSimplified", "English"]) {
  test(`the map draws every text of its own with the first font (${lang})`, async () => {
    const context = await phone();
    const release = await holdBack(context, "/fonts/game.otf");
    const page = await openGame(context, served.server.url + `?lang=${lang}`, { later: false });
    await drive(page, { cmd: "tick", frames: 60 });
    assert.ok(!page.lines.some((l) => l.includes("whole font")), page.lines.join("\n"));
    assert.deepEqual(page.lines.filter((l) => l.includes("has no glyph")), []);
    release();
    await context.close();
  });
}

test("a level tapped before the whole font and its topic file are there waits on the map, then plays its topics", async () => {
  const context = await phone();
  const release = await holdBack(context, "/fonts/game.otf");
  const page = await openGame(context, served.server.url + "?lang=ChineseSimplified&seed=3", { later: false });
  await tap(page, context, LEVEL0);
  await drive(page, { cmd: "tick", frames: 30 });
  await consoleLine(page, "StartSpace waits for its files (level 0)");
  assert.equal((await state(page)).scene, "MainMenu");
  assert.ok(!page.lines.some((l) => l.includes("whole font")), page.lines.join("\n"));

  release();
  await consoleLine(page, "later files: ");
  await until(page, { state: "scene" }, "StartSpace");
  const fontAt = page.lines.findIndex((l) => l.includes("font: the whole font is in use"));
  assert.ok(fontAt >= 0, page.lines.join("\n"));
  const level = (await state(page)).level;
  assert.equal(level.topicLevel, 0);
  assert.ok(level.count > 0 && level.entry.topic.length > 0, JSON.stringify(level));
  assert.ok(!page.lines.some((l) => /\[error\].*(StartSpace|font|Datas)/.test(l)), page.lines.join("\n"));
  await context.close();
});

test("a topic file that cannot come opens no level and leaves the map playing", async () => {
  const context = await phone();
  const release = await holdBack(context, "/assets/Datas/level0.json", { fail: true });
  const page = await openGame(context, served.server.url + "?lang=English", { later: false });
  await tap(page, context, LEVEL0);
  await drive(page, { cmd: "tick", frames: 10 });
  await consoleLine(page, "StartSpace waits for its files (level 0)");
  release();
  await consoleLine(page, "later file assets/Datas/level0.json cannot load");
  await consoleLine(page, "later files: ");
  await drive(page, { cmd: "tick", frames: 30 });
  await consoleLine(page, "StartSpace not built: level 0 has no topics");
  assert.equal((await state(page)).scene, "MainMenu");
  await context.close();
});
