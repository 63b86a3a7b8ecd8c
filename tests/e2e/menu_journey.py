#!/usr/bin/env python3
# Writes menu_journey.jsonl and checks it: a fresh install played through the menu's own buttons only
# (no driver `load`): the tutorial and its three hearts, world 0 until world 1 unlocks and is revealed,
# world 1's first level failed, revived for a heart and finished silver, the silver level bought up to
# gold, a heart for a rewarded video, the sound switched off. menu_journey.after-restart.jsonl then runs
# in a second process on the same data folder. The run is deterministic (headless runs use seed 0), so
# the script has to be written again when the content changes:
#   tests/e2e/menu_journey.py build/default/quizrun
import json, os, subprocess, sys, tempfile

quizrun = sys.argv[1] if len(sys.argv) > 1 else 'build/default/quizrun'
here = os.path.dirname(os.path.abspath(__file__))
data = tempfile.mkdtemp(prefix='quizrun-menu-journey-')
p = None
script = []
failures = 0


def start():
    """A game process on the journey's data folder, and an empty script for it."""
    global p, script
    p = subprocess.Popen([quizrun, '--headless', '--driver', '--data-dir', data], stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                         env={'ALSOFT_DRIVERS': 'null'})
    script = []


def finish():
    send({'cmd': 'quit'})
    p.wait()
    return script


def send(cmd, record=True):
    p.stdin.write(json.dumps(cmd, ensure_ascii=False) + '\n')
    p.stdin.flush()
    ans = json.loads(p.stdout.readline())
    if record:
        # Ticks in a row are one tick: the replay runs the same frames.
        if cmd['cmd'] == 'tick' and script and script[-1]['cmd'] == 'tick' and set(cmd) == {'cmd', 'frames'}:
            script[-1]['frames'] += cmd['frames']
        else:
            script.append(dict(cmd))
    if not ans['ok']:
        global failures
        failures += 1
        print('FAIL', cmd, ans, file=sys.stderr)
    return ans


def state(): return send({'cmd': 'state'}, False)
def find(path): return send({'cmd': 'find', 'path': path}, False)
def active(path): return find(path).get('activeInHierarchy', False)
def tick(frames=1): send({'cmd': 'tick', 'frames': frames})
def wait(seconds): send({'cmd': 'wait', 'seconds': seconds})
def click(path): send({'cmd': 'click', 'path': path})
def expect_state(key, value): send({'cmd': 'expect', 'state': key, 'equals': value})
def expect(path, field, value): send({'cmd': 'expect', 'path': path, 'field': field, 'equals': value})
def expect_events(events): send({'cmd': 'expect', 'events': True, 'equals': events})
def expect_prefs(**values):
    for k, v in values.items(): expect_state('prefs.' + k, v)


def tick_until(done, limit=3000, what='condition'):
    for _ in range(limit):
        if done(): return
        tick()
    print('FAIL never reached:', what, file=sys.stderr)
    global failures
    failures += 1


MENU_LEVELS = 'Canvas/slidePage/content/World{w}/Image/Levels'
def level_button(level): return MENU_LEVELS.format(w=0 if level <= 3 else (level - 1) // 3) + '/Level%d' % level
def card(w): return 'Canvas/slidePage/content/World%d' % w
def completed(level): return {'name': '自_排行_完成关卡', 'param': '关卡', 'value': str(level)}
DIRS = {'1': 'up', '2': 'right', '3': 'down', '4': 'left'}


def button_looks(level, sprite, interactable, locked, badge):
    b = level_button(level)
    expect(b, 'sprite', sprite)
    expect(b, 'interactable', interactable)
    expect(b + '/img_Lock', 'activeSelf', locked)
    expect(b + '/btn_Upgrade', 'activeSelf', badge)


def start_level(level):
    """Clicks a level button on the map: the level scene is built two frames later."""
    click(level_button(level))
    tick(2)
    expect_state('scene', 'StartSpace')
    expect_state('data.level', level)


def answer_right():
    lv = state()['level']
    e, before = lv['entry'], lv['topicLevel']
    expect_state('level.topicLevel', before)
    expect_state('level.entry.id', e['id'])
    d = next((DIRS[c] for c in e['result'] if c in DIRS), None)
    if d:
        send({'cmd': 'swipe', 'dir': d})
    # Standing still is the answer: the countdown runs out and the level moves on.
    tick_until(lambda: active('Canvas/panelSucceed') or
               (state()['level']['topicLevel'] != before and state()['level']['controlSwitch']),
               what='topic %d answered' % before)


def play_to_success():
    for _ in range(200):
        if active('Canvas/panelSucceed'): return
        answer_right()
    sys.exit('the level never ended')


def back_to_menu():
    """The success panel's home button: an interstitial first, then the menu."""
    click('Canvas/panelSucceed/btnHome')
    tick()
    expect_state('adShowing', 'interstitial')
    # The menu is built in the first frame after the advertisement: from here on its own clock runs.
    tick_until(lambda: state()['scene'] == 'MainMenu', what='the menu')
    expect_state('scene', 'MainMenu')
    expect_state('frame', state()['frame'])
    # The level buttons are shown by the pager's start, so they read their states a frame later.
    tick()


# ---- A fresh install: the map on world 0, no panel open, only the tutorial playable.
start()
tick(2)
expect_state('scene', 'MainMenu')
expect_state('menu.controlSwitch', True)
expect_state('data.pageID', 2)
for panel in ('panelGetHeart', 'panelUpgrade', 'panelHowToPlay'):
    expect('Canvas/' + panel, 'activeSelf', False)
expect('Canvas/heart/heartAnimation', 'activeSelf', False)
expect('Canvas/heart', 'text', '0')
expect(card(1) + '/Image/Lock', 'activeSelf', True)
expect_prefs(level0=1, level1=0, level2=0, level3=0)
for k in ('heart', 'goldSum', 'silverSum', 'worldUnlocking', 'noMute'):
    expect_state('prefs.' + k, None)
button_looks(0, 'Texture/button_lv1', True, False, False)
button_looks(1, 'Texture/button_lv1', False, True, False)
expect_events([])

# ---- The tutorial: frozen behind its hint, then played to gold with three hearts.
start_level(0)
expect_events([{'name': '自_流程_开始新手教学'}])
expect('Canvas/panelTiShi', 'activeSelf', True)
expect_state('timeScale', 0)
click('Canvas/panelTiShi/btnTiShi')
tick()
expect_state('timeScale', 1)
expect_state('level.controlSwitch', True)
play_to_success()
expect('Canvas/panelSucceed/img_YeallOne', 'activeSelf', True)
expect('Canvas/panelSucceed/img_Yeall', 'activeSelf', False)
expect_prefs(level0=3, level1=1, heart=3, goldSum=1, silverSum=1)
expect_events([{'name': '自_流程_打通新手教学'}])
back_to_menu()
# The three hearts come in with the heart animation; the tutorial's button shows its gold diamond.
expect_state('data.lastLevel', 0)
expect_state('data.change', 2)
expect('Canvas/heart', 'text', '0')
expect('Canvas/heart/heartAnimation', 'activeSelf', True)
expect(level_button(0) + '/yelloDiamond', 'activeSelf', True)
expect(level_button(0), 'sprite', 'Texture/button_lv1')
wait(1.0)
expect('Canvas/heart', 'text', '3')
expect('Canvas/heart/heartAnimation', 'activeSelf', False)
expect('Canvas/goldSum', 'text', '1')
wait(0.25)
button_looks(0, 'Texture/button_lv3', True, False, False)
button_looks(1, 'Texture/button_lv1', True, False, False)

# ---- World 0: levels 1 to 3, all gold; the third unlocks world 1 in the level scene.
for level in (1, 2, 3):
    start_level(level)
    expect_events([])  # only the tutorial's first click reports a beginning
    play_to_success()
    expect('Canvas/panelSucceed/img_Yeall', 'activeSelf', True)
    # The next level is unlocked here already, also world 1's first one.
    expect_prefs(**{'level%d' % level: 3, 'level%d' % (level + 1): 1, 'goldSum': level + 1, 'silverSum': level + 1})
    if level < 3:
        expect_events([completed(level)])
        expect_state('prefs.worldUnlocking', None)
        back_to_menu()
        expect('Canvas/heart', 'text', '3')
        expect('Canvas/heart/heartAnimation', 'activeSelf', False)
        expect(level_button(level) + '/yelloDiamond', 'activeSelf', True)
        wait(1.25)
        button_looks(level, 'Texture/button_lv3', True, False, False)
        button_looks(level + 1, 'Texture/button_lv1', True, False, False)
expect_events([{'name': '自_流程_打通空间1'}, completed(3), {'name': '自_流程_解锁空间1'}])
expect_prefs(worldUnlocking=1)
expect_state('data.newLock', True)
expect('Canvas/panelSucceed/img_Yeall/txtUnlock', 'activeSelf', True)
back_to_menu()

# ---- The reveal: world 1 stays locked while the map waits 1.2 s, walks one page, opens the lock.
expect_state('data.newLock', False)
expect_state('menu.controlSwitch', False)
expect(card(1) + '/Image/Lock', 'activeSelf', True)
wait(1.2)
expect_state('data.pageID', 3)
expect_state('menu.controlSwitch', False)
expect('Canvas/slidePage/toggleGroup/Dot1', 'isOn', True)
wait(0.4)
expect(card(1), 'siblingIndex', 2)
expect(card(1) + '/Image', 'scale', [1, 1, 1])
expect(card(1) + '/Image/Lock/lock', 'activeSelf', True)
expect(card(1) + '/Image/Lock/Image', 'activeSelf', False)
expect_state('menu.controlSwitch', True)
expect(level_button(4), 'activeSelf', False)
wait(1.0)
# The lock animation has ended: the lock is gone, world 1's first level is playable and fades in.
expect(card(1) + '/Image/Lock', 'activeSelf', False)
expect_prefs(level4=1)
wait(0.35)
button_looks(4, 'Texture/button_lv1', True, False, False)
expect(level_button(4), 'color', [1, 1, 1, 1])
expect(level_button(5), 'interactable', False)
expect(level_button(3), 'activeSelf', False)
expect_events([])

# ---- The pager by hand: a swipe back to world 0, a drag on to world 1.
send({'cmd': 'swipe', 'dir': 'right'})
wait(0.5)
expect_state('data.pageID', 2)
expect(card(0), 'siblingIndex', 2)
expect(level_button(0), 'activeSelf', True)
expect(level_button(4), 'activeSelf', False)
send({'cmd': 'drag', 'from': [800, 900], 'to': [600, 900]})
wait(0.5)
expect_state('data.pageID', 3)
expect(card(1), 'siblingIndex', 2)
expect(level_button(4), 'activeSelf', True)

# ---- World 1's first level: a wrong door, a revive for a heart, then silver.
start_level(4)
lv = state()['level']
expect_state('level.entry.id', lv['entry']['id'])
wrong = next(DIRS[c] for c in '1234' if c not in lv['entry']['result'])
send({'cmd': 'swipe', 'dir': wrong})
tick_until(lambda: active('Canvas/panelGameOver'), what='game-over panel')
expect('Canvas/panelGameOver/btnResurgence', 'activeSelf', True)
expect_events([{'name': '自_排行_关卡死亡次数', 'param': '关卡', 'value': '4'}])
tick()
click('Canvas/panelGameOver/btnResurgence')
tick()
expect_state('prefs.heart', 2)
expect('Canvas/panelGameOver/ImgHeart/Text', 'text', '2')
expect_state('timeScale', 0)
expect_events([{'name': '自_数量_用心复活次数'}])
tick_until(lambda: active('Canvas/panelResurgence'), what='continue panel')
expect_state('level.noResurrection', False)
tick()
click('Canvas/panelResurgence/btnResurgence')
tick()
expect_state('timeScale', 1)
play_to_success()
expect('Canvas/panelSucceed/img_Blue', 'activeSelf', True)
expect_prefs(level4=2, level5=1, goldSum=4, silverSum=5, heart=2, worldUnlocking=1)
expect_events([completed(4)])
back_to_menu()
# Back on world 1, its buttons shown at once: the silver diamond, then the silver picture with the badge.
expect_state('data.pageID', 3)
expect_state('menu.controlSwitch', True)
expect(card(1), 'siblingIndex', 2)
expect(level_button(4), 'color', [1, 1, 1, 1])
expect('Canvas/heart', 'text', '2')
expect(level_button(4) + '/blueDiamond', 'activeSelf', True)
expect(level_button(4), 'sprite', 'Texture/button_lv1')
wait(1.25)
button_looks(4, 'Texture/button_lv2', True, False, True)
button_looks(5, 'Texture/button_lv1', True, False, False)

# ---- The upgrade: the badge opens the panel with the price, the buy button spends two hearts.
click(level_button(4) + '/btn_Upgrade')
tick()
expect('Canvas/panelUpgrade', 'activeSelf', True)
expect('Canvas/panelUpgrade/Txt_Number', 'text', '2')
expect('Canvas/slidePage', 'activeSelf', False)
expect_state('menu.controlSwitch', False)
click('Canvas/panelUpgrade/Btn_buy')
tick()
expect('Canvas/panelUpgrade', 'activeSelf', False)
expect('Canvas/panelUpgrade/Txt_NotEnough', 'activeSelf', False)
expect('Canvas/slidePage', 'activeSelf', True)
expect_state('menu.controlSwitch', True)
expect_prefs(level4=3, heart=0, goldSum=5, silverSum=5)
expect(card(1) + '/Image/GoldCondition/Row/txt_Yellow', 'text', '5/4')
expect('Canvas/heart/heartAnimation', 'activeSelf', True)
expect('Canvas/heart', 'text', '2')  # rewritten when the heart animation ends
expect(level_button(4) + '/yelloDiamond', 'activeSelf', True)
wait(1.25)
expect('Canvas/heart', 'text', '0')
expect('Canvas/goldSum', 'text', '5')
button_looks(4, 'Texture/button_lv3', True, False, False)
expect_events([])

# ---- A heart for a rewarded video: the pager takes no swipe while the panel is open.
click('Canvas/btnGetHeart')
tick()
expect('Canvas/panelGetHeart', 'activeSelf', True)
expect_state('menu.controlSwitch', False)
send({'cmd': 'swipe', 'dir': 'right'})
wait(0.5)
expect_state('data.pageID', 3)
click('Canvas/panelGetHeart/btnKanShiPin')
tick()
expect_state('adShowing', 'rewarded')
wait(3.5)
tick()
expect('Canvas/panelGetHeart', 'activeSelf', False)
expect('Canvas/panelGetHeart/Txt_None', 'activeSelf', False)
expect_state('menu.controlSwitch', True)
expect_prefs(heart=1)
expect_events([{'name': '自_数量_点击激励视频得心按钮次数'}, {'name': '自_数量_激励广告成功给予奖励心次数'},
               {'name': '自_数量_成功观看激励视频次数分层统计', 'param': '次数', 'value': '1次'}])
expect('Canvas/heart/heartAnimation', 'activeSelf', True)
expect('Canvas/heart', 'text', '0')
wait(1.0)
expect('Canvas/heart', 'text', '1')

# ---- The sound switch.
expect('Canvas/mute', 'activeSelf', True)
expect('Canvas/play', 'activeSelf', False)
click('Canvas/mute')
tick()
expect_state('data.noMute', False)
expect_prefs(noMute=0)
expect('Canvas/mute', 'activeSelf', False)
expect('Canvas/play', 'activeSelf', True)
tick()
expect_prefs(level0=3, level1=3, level2=3, level3=3, level4=3, level5=1, level6=0, goldSum=5, silverSum=5,
             heart=1, worldUnlocking=1, noMute=0, WatchRewardCount=1)
journey = finish()

# ---- A second process on the same data folder: every stored value kept, the map drawn from them.
start()
tick(2)
final = dict(level0=3, level1=3, level2=3, level3=3, level4=3, level5=1, level6=0, goldSum=5, silverSum=5, heart=1,
             worldUnlocking=1, noMute=0, WatchRewardCount=1)
expect_prefs(**final)
for k in ('heart', 'goldSum', 'silverSum', 'worldUnlocking'):
    expect_state('data.' + k, final[k])
expect_state('data.noMute', False)
expect_state('data.pageID', 2)
expect_state('menu.controlSwitch', True)
expect('Canvas/heart', 'text', '1')
expect('Canvas/goldSum', 'text', '5')
expect('Canvas/silverSum', 'text', '5')
expect('Canvas/heart/heartAnimation', 'activeSelf', False)
expect('Canvas/mute', 'activeSelf', False)
expect('Canvas/play', 'activeSelf', True)
for level in (0, 1, 2, 3):
    button_looks(level, 'Texture/button_lv3', True, False, False)
    expect(level_button(level) + '/yelloDiamond', 'activeSelf', False)
expect(card(1) + '/Image/Lock', 'activeSelf', False)
expect(card(1) + '/Image/GoldCondition/Row/txt_Yellow', 'text', '5/4')
expect(card(1) + '/Image/SilverCondition/Row/txt_Blue', 'text', '5/4')
send({'cmd': 'swipe', 'dir': 'left'})
wait(0.5)
expect_state('data.pageID', 3)
button_looks(4, 'Texture/button_lv3', True, False, False)
button_looks(5, 'Texture/button_lv1', True, False, False)
button_looks(6, 'Texture/button_lv1', False, True, False)
expect_events([])
after_restart = finish()

if failures:
    print(failures, 'failures', file=sys.stderr)
    sys.exit(1)
# The written scripts must replay as CTest runs them: the journey, then its companion on the same data.
replay = tempfile.mkdtemp(prefix='quizrun-menu-replay-')
for name, commands in (('menu_journey.jsonl', journey), ('menu_journey.after-restart.jsonl', after_restart)):
    path = os.path.join(here, name)
    with open(path, 'w') as f:
        f.write(''.join(json.dumps(c, ensure_ascii=False, separators=(',', ':')) + '\n' for c in commands))
    run = subprocess.run([quizrun, '--headless', '--data-dir', replay, '--script', path], capture_output=True,
                         text=True, env={'ALSOFT_DRIVERS': 'null'})
    if run.returncode != 0:
        print('replay of', name, 'failed:', [l for l in run.stdout.splitlines() if '"ok":false' in l], file=sys.stderr)
        sys.exit(1)
    print(name, len(commands), 'commands')
