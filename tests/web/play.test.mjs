// Playing by touch on a phone-sized page: the tutorial to its success panel, taps that count once, the
// sound switch and the world pager, a revive for an advertisement, progress kept across a reload.
import assert from "node:assert/strict";
import { test } from "node:test";

import { DOORS, consoleLine, drive, newPhone, openGame, servedSite, state, stroke, swipe, tap, toPage, until } from "./support.mjs";

const served = servedSite();

const LEVEL0 = "Canvas/slidePage/content/World0/Image/Levels/Level0";
const active = async (page, path) => (await drive(page, { cmd: "find", path })).activeInHierarchy;

// Answers the topics by swipes until the success panel shows; a waiting topic's countdown runs out.
async function playToSuccess(page, context) {
  for (let topic = 0; topic < 50; ++topic) {
    if (await active(page, "Canvas/panelSucceed")) return;
    const level = (await state(page)).level;
    const door = [...level.entry.result].map((c) => DOORS[c]).find(Boolean);
    await until(page, { state: "level.controlSwitch" }, true, 600);
    if (door) await swipe(page, context, door);
    const answered = async () => {
      const now = (await state(page)).level;
      return (await active(page, "Canvas/panelSucceed")) || (now.topicLevel !== level.topicLevel && now.controlSwitch);
    };
    for (let i = 0; i < 200 && !(await answered()); ++i) await drive(page, { cmd: "tick", frames: 10 });
    assert.ok(await answered(), `topic ${level.topicLevel} (result "${level.entry.result}") was not answered by a swipe ${door}`);
  }
  assert.fail("the level never ended");
}

test("the tutorial played by touch ends on its success panel, and a reload keeps what it earned", async () => {
  const context = await newPhone(served.browser);
  const page = await openGame(context, served.server.url + "?lang=English&seed=7");
  await tap(page, context, LEVEL0);
  await until(page, { state: "scene" }, "StartSpace");
  await until(page, { path: "Canvas/panelTiShi", field: "activeInHierarchy" }, true);
  await tap(page, context, "Canvas/panelTiShi/btnTiShi");
  await until(page, { path: "Canvas/panelTiShi", field: "activeInHierarchy" }, false, 120);
  await playToSuccess(page, context);
  const won = await state(page);
  // Analytics (on once the Firebase check, a worker task, has run) stay in the page's memory, for the driver.
  const { events } = await drive(page, { cmd: "events" });
  assert.ok(events.some((e) => e.name === "自_流程_打通新手教学"), JSON.stringify(events));
  assert.equal(won.data.heart, 3);
  assert.equal(won.prefs.level0, 3);

  await page.reload();
  page.lines.length = 0;
  await consoleLine(page, "first frame drawn: MainMenu");
  const back = await state(page);
  assert.equal(back.data.heart, 3);
  assert.equal(back.prefs.level0, 3);
  assert.equal(back.prefs.level1, 1);
  await context.close();
});

for (const ratio of [3, 2]) {
  test(`one tap is one click at a device pixel ratio of ${ratio}`, async () => {
    const context = await newPhone(served.browser, { deviceScaleFactor: ratio });
    const page = await openGame(context, served.server.url + "?lang=English");
    await drive(page, { cmd: "sounds" });
    await tap(page, context, "Canvas/btnGetHeart");
    await until(page, { path: "Canvas/panelGetHeart", field: "activeInHierarchy" }, true, 60);
    await tap(page, context, "Canvas/panelGetHeart/btnClose");
    await until(page, { path: "Canvas/panelGetHeart", field: "activeInHierarchy" }, false, 60);
    await drive(page, { cmd: "tick", frames: 30 });
    const { sounds } = await drive(page, { cmd: "sounds" });
    assert.deepEqual(sounds.filter((s) => s.source === "buttonSound" && s.action === "play").length, 2, JSON.stringify(sounds));
    await context.close();
  });
}

test("on a tall phone a swipe counts where it starts on the bars above and below the play area", async () => {
  // 390 x 844 CSS pixels at ratio 3: the 9:16 play area leaves a bar of 75 CSS pixels above and below.
  const context = await newPhone(served.browser);
  const page = await openGame(context, served.server.url + "?lang=English&seed=7");
  const line = (from, to) => [0, 1, 2, 3].map((i) => ({ x: from[0] + ((to[0] - from[0]) * i) / 3, y: from[1] + ((to[1] - from[1]) * i) / 3 }));
  const strokes = {
    up: line([195, 835], [195, 700]),    // from the bar below into the play area
    down: line([195, 8], [195, 70]),     // wholly on the bar above
    right: line([100, 835], [260, 835]), // wholly on the bar below
    left: line([260, 10], [100, 10]),    // wholly on the bar above
  };
  await drive(page, { cmd: "load", scene: "StartSpace", level: 1, world: 0 });
  for (let answered = 0; answered < 2; ) {
    await until(page, { state: "level.controlSwitch" }, true, 900);
    const level = (await state(page)).level;
    const door = [...level.entry.result].map((c) => DOORS[c]).find(Boolean);
    if (door) {
      await stroke(page, context, strokes[door]);
      ++answered;
    }
    await until(page, { state: "level.topicLevel" }, level.topicLevel + 1, 900);
  }
  assert.equal((await drive(page, { cmd: "find", path: "Canvas/panelGameOver" })).activeInHierarchy, false);
  await context.close();
});

test("the sound switch is tapped off and on, and a swipe turns the world pager", async () => {
  const context = await newPhone(served.browser);
  const page = await openGame(context, served.server.url + "?lang=English");
  await tap(page, context, "Canvas/mute");
  await until(page, { state: "data.noMute" }, false, 60);
  assert.equal((await state(page)).prefs.noMute, 0);
  await tap(page, context, "Canvas/play");
  await until(page, { state: "data.noMute" }, true, 60);

  const pageBefore = (await state(page)).data.pageID;
  await swipe(page, context, "left");
  await drive(page, { cmd: "tick", frames: 90 });
  const pageAfter = (await state(page)).data.pageID;
  assert.notEqual(pageAfter, pageBefore, "the pager stayed on its page");
  await context.close();
});

test("a rewarded advertisement (AdMob) closed by a tap gives nothing; one watched to its end revives the runner", async () => {
  const context = await newPhone(served.browser);
  const page = await openGame(context, served.server.url + "?lang=English&adNetwork=admob&seed=3");
  await drive(page, { cmd: "prefs", set: { level1: 1 } });
  await drive(page, { cmd: "tick", frames: 120 });  // the rewarded video loads
  await drive(page, { cmd: "load", scene: "StartSpace", level: 1, world: 0 });
  await until(page, { state: "level.controlSwitch" }, true, 600);
  const entry = (await state(page)).level.entry;
  const wrong = [..."1234"].find((c) => !entry.result.includes(c));
  await swipe(page, context, DOORS[wrong]);
  await until(page, { path: "Canvas/panelGameOver", field: "activeInHierarchy" }, true, 600);
  await until(page, { path: "Canvas/panelGameOver/btnKanGuangGao", field: "activeInHierarchy" }, true, 600);
  await tap(page, context, "Canvas/panelGameOver/btnKanGuangGao");
  await until(page, { state: "adShowing" }, "rewarded", 60);
  // A tap on the overlay's close button ends the video early: no reward, the revive offer stays.
  const [x, y, w, h] = (await drive(page, { cmd: "overlay" })).close;
  const at = toPage(page, context, [x + w / 2, y + h / 2]);
  await page.touchscreen.tap(at.x, at.y);
  await drive(page, { cmd: "tick", frames: 3 });
  assert.equal((await state(page)).adShowing, undefined, "the close button did not end the video");
  await drive(page, { cmd: "tick", frames: 120 });  // the next video loads
  assert.equal((await drive(page, { cmd: "find", path: "Canvas/panelResurgence" })).activeInHierarchy, false,
    "a closed video revived the runner");
  // The next one, left to play to its end (the simulated viewer watches it), revives the runner.
  await tap(page, context, "Canvas/panelGameOver/btnKanGuangGao");
  await until(page, { state: "adShowing" }, "rewarded", 60);
  await until(page, { path: "Canvas/panelResurgence", field: "activeInHierarchy" }, true, 1200);
  const logs = (await drive(page, { cmd: "logs" })).logs.map((l) => l.text);
  assert.ok(!logs.some((l) => l.includes("thread")), logs.join("\n"));
  await context.close();
});

test("on a computer the mouse clicks, Escape closes the map's open panel, Right and A turn the worlds and the arrow keys swipe", async () => {
  const context = await served.browser.newContext({ viewport: { width: 1280, height: 720 } });
  context.ratio = 1;
  const page = await openGame(context, served.server.url + "?lang=English");
  const click = async (path) => {
    const [x, y, w, h] = (await drive(page, { cmd: "find", path })).screenRect;
    const at = toPage(page, context, [x + w / 2, y + h / 2]);
    await page.mouse.click(at.x, at.y);
  };
  await click("Canvas/btnHowToPlay");
  await until(page, { path: "Canvas/panelHowToPlay", field: "activeInHierarchy" }, true, 120);
  await page.keyboard.press("Escape");
  await until(page, { path: "Canvas/panelHowToPlay", field: "activeInHierarchy" }, false, 120);
  assert.equal((await state(page)).menu.controlSwitch, true);
  // On the map Right (and D) bring the next world, A (and Left) the previous one.
  const first = (await state(page)).data.pageID;
  await page.keyboard.press("ArrowRight");
  await until(page, { state: "data.pageID" }, first + 1, 120);
  await until(page, { state: "menu.controlSwitch" }, true, 120);
  await page.keyboard.press("KeyA");
  await until(page, { state: "data.pageID" }, first, 120);
  await until(page, { state: "menu.controlSwitch" }, true, 120);
  await click(LEVEL0);
  await until(page, { state: "scene" }, "StartSpace");
  await until(page, { path: "Canvas/panelTiShi", field: "activeInHierarchy" }, true);
  await click("Canvas/panelTiShi/btnTiShi");
  await until(page, { state: "level.controlSwitch" }, true, 600);
  const level = (await state(page)).level;
  const door = [...level.entry.result].map((c) => DOORS[c]).find(Boolean);
  assert.ok(door, "the tutorial's first topic names a door");
  await page.keyboard.press({ up: "ArrowUp", down: "ArrowDown", left: "ArrowLeft", right: "ArrowRight" }[door]);
  await until(page, { state: "level.topicLevel" }, level.topicLevel + 1, 600);
  await context.close();
});
