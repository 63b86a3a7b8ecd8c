#!/usr/bin/env python3
"""The kill test: a bot plays, the game is killed with SIGKILL at a random moment of a chosen phase (a
run, a heart revive, an advertisement, the heart animation, the new-world walk, a level's end, a commit
of 2,000 keys), and restarted on the same data folder, again and again. After every restart the books
must add up, nothing that the game showed as stored before the kill may be lost, and a commit is
there whole or not at all.

    python3 tests/e2e/kill_test.py build/default/quizrun [--kills N] [--seed S]
"""
import argparse
import collections
import json
import random
import signal
import shutil
import sys
import tempfile
import time

from bot import Bot, Content, new_rng
from driver_client import DIRECTIONS, Game, JourneyFailed

PHASES = ('run', 'revive', 'advertisement', 'heart animation', 'new-world walk', 'level end', 'commit')
# Stored values that only grow while nobody clicks: a kill may keep a newer value, never an older one.
GROWING = ('silverSum', 'goldSum', 'worldUnlocking', 'heart', 'WatchRewardCount')
COMMIT_KEYS = 2000


class KillTest:
    def __init__(self, game, rng, content):
        self.game, self.rng, self.content = game, rng, content
        self.bot = Bot(game, rng, content)
        self.shown = {}         # the store as the game last showed it before a kill
        self.commit_mark = None  # (old, new) value of the keys of a commit under way at a kill

    # ---- getting somewhere before the kill

    def into_level(self, tutorial=True):
        self.bot.open_a_level(tutorial)
        if self.game.active('Canvas/panelTiShi'):
            self.bot.click('Canvas/panelTiShi/btnTiShi')
        self.game.try_send({'cmd': 'tick', 'until': {'state': 'level.controlSwitch', 'equals': True}, 'max': 300})

    def prepare(self, phase):
        """Plays up to the phase; returns the command whose work the kill cuts into, and about how long
        that work takes (the kill comes at a random moment within it)."""
        game, rng = self.game, self.rng
        long_tick = {'cmd': 'tick', 'frames': rng.randint(1, 3000)}
        if phase == 'run':
            self.into_level()
            entry = game.level()['entry']
            door = next((DIRECTIONS[c] for c in entry['result'] if c in DIRECTIONS), rng.choice(list(DIRECTIONS.values())))
            game.swipe(door)
            return {'cmd': 'tick', 'frames': rng.randint(1, 60)}, 0.002
        if phase == 'revive':
            prefs = game.state()['prefs']
            if prefs.get('heart', 0) == 0:
                game.send({'cmd': 'prefs', 'set': {'heart': 1}})
            if prefs.get('level1', 0) == 0:
                game.send({'cmd': 'prefs', 'set': {'level1': 1}})
            self.into_level(tutorial=False)
            game.answer_wrong()
            game.wait_for_panel('Canvas/panelGameOver', seconds=6)
            self.bot.click('Canvas/panelGameOver/btnResurgence')
            return {'cmd': 'tick', 'frames': rng.randint(1, 300)}, 0.002
        if phase == 'advertisement':
            game.send({'cmd': 'ads', 'fill': 'always', 'viewer': rng.choice(['watch', 'close', 'skip', 'fail']),
                       'latency': 0, 'length': 3})
            game.tick(2)
            self.bot.click('Canvas/btnGetHeart')
            self.bot.click('Canvas/panelGetHeart/btnKanShiPin')
            return {'cmd': 'tick', 'frames': rng.randint(1, 240)}, 0.002
        if phase == 'heart animation':
            game.send({'cmd': 'ads', 'fill': 'always', 'viewer': 'watch', 'latency': 0, 'length': 0.1})
            game.tick(2)
            self.bot.click('Canvas/btnGetHeart')
            self.bot.click('Canvas/panelGetHeart/btnKanShiPin')
            self.bot.sit_out_ad()
            return {'cmd': 'tick', 'frames': rng.randint(1, 70)}, 0.002
        if phase == 'new-world walk':
            # World 0 all but finished: its last level, played through, opens world 1.
            game.send({'cmd': 'prefs', 'set': {'level0': 3, 'level1': 3, 'level2': 3, 'level3': 1, 'level4': 0,
                                               'silverSum': 3, 'goldSum': 3, 'worldUnlocking': 0}})
            for key in [k for k in game.state()['prefs'] if k.startswith('level') and k[5:].isdigit() and int(k[5:]) > 4]:
                game.send({'cmd': 'prefs', 'set': {key: 0}})
            game.send({'cmd': 'ads', 'fill': 'always', 'viewer': 'watch', 'latency': 0, 'length': 0.1})
            self.bot.page_to(0)
            self.bot.settle_map()
            game.tick()
            game.click(self.content.button(3))
            game.until_state('scene', 'StartSpace', seconds=1)
            game.until_state('level.controlSwitch', True, seconds=2)
            game.play_to_success()
            game.click('Canvas/panelSucceed/btnHome')
            game.until_state('scene', 'MainMenu', seconds=10)
            return {'cmd': 'tick', 'frames': rng.randint(1, 200)}, 0.002
        if phase == 'level end':
            self.into_level()
            while True:
                level = game.level()
                if level['count'] - level['topicLevel'] <= 1 or game.active('Canvas/panelSucceed'):
                    break
                game.answer_right()
            entry = game.level()['entry']
            if entry:
                door = next((DIRECTIONS[c] for c in entry['result'] if c in DIRECTIONS), None)
                if door:
                    game.swipe(door)
            return long_tick, 0.01
        # A commit of many keys at once: after the kill all of them hold the old value or all the new one.
        old = None
        new = rng.randint(1, 1000)
        self.commit_mark = (old, new)
        return {'cmd': 'prefs', 'set': {'killtest%d' % i: new for i in range(COMMIT_KEYS)}}, 0.012

    # ---- the kill and what must survive it

    def kill_during(self, command, window):
        game = self.game
        self.shown = game.state()['prefs']
        game.process.stdin.write(json.dumps(command) + '\n')
        game.process.stdin.flush()
        time.sleep(self.rng.uniform(0, window))
        game.process.send_signal(signal.SIGKILL)
        game.process.wait()
        # An answer on the pipe means the command had finished before the kill.
        finished = bool(game.process.stdout.read())
        game.process = None
        return finished

    def check_after_restart(self):
        game = self.game
        game.until_state('menu.controlSwitch', True, seconds=15)
        prefs = self.bot.check_invariants()
        for key, before in self.shown.items():
            now = prefs.get(key)
            if key.startswith('level') and key[5:].isdigit() or key in GROWING:
                if now is None or now < before:
                    self.bot.broken('%s was stored as %s before the kill and is %s after it' % (key, before, now))
        if self.commit_mark:
            held = collections.Counter(prefs.get('killtest%d' % i) for i in range(COMMIT_KEYS))
            if len(held) != 1 or next(iter(held)) not in self.commit_mark:
                self.bot.broken('a commit of %d keys was cut: %s' % (COMMIT_KEYS, dict(held)))
            self.commit_mark = None
            # The test's own keys go again, so that they do not weigh on every later state answer.
            kept = {k: v for k, v in prefs.items() if not k.startswith('killtest')}
            game.send({'cmd': 'prefs', 'clear': True})
            game.send({'cmd': 'prefs', 'set': kept})
            prefs = kept


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('quizrun')
    parser.add_argument('--kills', type=int, default=20)
    parser.add_argument('--seed', type=int, default=None, help='random when absent')
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 31)
    rng = new_rng(seed)
    print('kill test: seed %d, %d kills' % (seed, args.kills), flush=True)
    data_dir = tempfile.mkdtemp(prefix='quizrun-kill-')
    test = KillTest(Game(argparse.Namespace(quizrun=args.quizrun, seed=seed, dt=None, data_dir=data_dir)), rng,
                    Content())
    game = test.game
    phases = collections.Counter()
    cut = 0
    began = time.monotonic()
    try:
        game.start()
        game.current = 'the first start'
        test.check_after_restart()
        for kill in range(args.kills):
            phase = PHASES[kill % len(PHASES)] if kill < len(PHASES) else rng.choice(PHASES)
            game.current = 'kill %d (%s)' % (kill + 1, phase)
            if not test.kill_during(*test.prepare(phase)):
                cut += 1
            phases[phase] += 1
            game.start()
            test.check_after_restart()
        game.quit()
    except JourneyFailed as failure:
        print('kill test: FAILED with seed %d: %s' % (seed, failure), file=sys.stderr)
        print('last driver lines:', *game.history, sep='\n  ', file=sys.stderr)
        print('game log:', *game.log_tail(), sep='\n  ', file=sys.stderr)
        print('(the seed replays it: --seed %d)' % seed, file=sys.stderr)
        sys.exit(1)
    finally:
        game.close()
        shutil.rmtree(data_dir, ignore_errors=True)
    print('kill test: passed, seed %d, %d kills in %.0f s (%s; %d in the middle of a command), nothing lost or torn'
          % (seed, args.kills, time.monotonic() - began, ', '.join('%s %d' % p for p in sorted(phases.items())), cut))


if __name__ == '__main__':
    main()
