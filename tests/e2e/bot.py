"""A bot that plays the game as a careless, impatient player would, for the soak and the kill test.

It chooses right and wrong answers at random, revives by heart and by advertisement or gives up, leaves
through the panels, pages the map, buys upgrades and watches videos for hearts, under every ad fill and
viewer action; and it checks the game's books after every level (Bot.check_invariants).
"""
import collections
import json
import os
import random

from driver_client import DIRECTIONS, JourneyFailed

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ASSETS = os.path.normpath(os.path.join(HERE, '..', '..', 'assets'))

LEVELS = 'Canvas/slidePage/content/World{w}/Image/Levels/Level{l}'
LEVEL_PANELS = ('panelTiShi', 'panelSucceed', 'panelWait', 'panelResurgence', 'panelGameOver')
# Frames a level may take before the bot calls it stuck: far more than the slowest careful play.
STUCK_FRAMES = 60 * 60 * 5


class Content:
    """The levels and worlds of an assets folder, as the bot needs them to check the books."""

    def __init__(self, assets=DEFAULT_ASSETS):
        with open(os.path.join(assets, 'Datas', 'LevelData.json'), encoding='utf-8-sig') as f:
            self.levels = [level['id'] for level in json.load(f)['levelDataList']]
        with open(os.path.join(assets, 'Datas', 'WorldData.json'), encoding='utf-8-sig') as f:
            self.worlds = json.load(f)['worldDataList']

    @staticmethod
    def world_of(level):
        return 0 if level <= 3 else (level - 1) // 3

    def button(self, level):
        return LEVELS.format(w=self.world_of(level), l=level)


class Bot:
    def __init__(self, game, rng, content):
        self.game = game
        self.rng = rng
        self.content = content
        self.levels_played = 0
        self.tally = collections.Counter()  # what the bot did, for the summary line

    # ---- reading

    def prefs(self):
        return self.game.state()['prefs']

    def level_state(self, prefs, level):
        return prefs.get('level%d' % level, 1 if level == 0 else 0)

    def active(self, path):
        return self.game.active(path)

    def broken(self, what):
        self.game.fail('invariant broken after %d levels: %s' % (self.levels_played, what))

    # ---- the books

    def check_invariants(self, state=None):
        """What the store holds must add up, whatever the bot did."""
        state = state or self.game.state()
        prefs, data = state['prefs'], state['data']
        levels = [self.level_state(prefs, level) for level in self.content.levels]
        for level, value in zip(self.content.levels, levels):
            if not 0 <= value <= 3:
                self.broken('level%d holds %d' % (level, value))
        silver = sum(1 for v in levels if v >= 2)
        gold = sum(1 for v in levels if v == 3)
        if prefs.get('silverSum', 0) != silver:
            self.broken('silverSum %s but %d levels are silver or gold' % (prefs.get('silverSum'), silver))
        if prefs.get('goldSum', 0) != gold:
            self.broken('goldSum %s but %d levels are gold' % (prefs.get('goldSum'), gold))
        if prefs.get('heart', 0) < 0:
            self.broken('%d hearts' % prefs['heart'])
        unlocked = prefs.get('worldUnlocking', 0)
        for world in self.content.worlds[1:unlocked + 1]:
            if silver < world['conditionSilver'] or gold < world['conditionGold']:
                self.broken('world %d open with %d silver and %d gold' % (world['id'], silver, gold))
        for key in ('heart', 'silverSum', 'goldSum', 'worldUnlocking'):
            if data[key] != prefs.get(key, 0):
                self.broken('data.%s is %s but the store holds %s' % (key, data[key], prefs.get(key, 0)))
        return prefs

    def expected_unlock(self, before, after):
        """After a level end or an upgrade: the next world opens when the totals meet its conditions."""
        unlocked = before.get('worldUnlocking', 0)
        following = unlocked + 1
        if following < len(self.content.worlds):
            world = self.content.worlds[following]
            if after.get('silverSum', 0) >= world['conditionSilver'] and after.get('goldSum', 0) >= world['conditionGold']:
                return following
        return unlocked

    def check_unlock(self, before, after, what):
        expected = self.expected_unlock(before, after)
        if after.get('worldUnlocking', 0) != expected:
            self.broken('after %s worldUnlocking is %s, expected %d' % (what, after.get('worldUnlocking', 0), expected))

    def check_map(self):
        """On the map: time runs, input comes back, and the labels show what is stored."""
        game = self.game
        if game.state()['timeScale'] != 1:
            self.broken('the map runs at time scale %s' % game.state()['timeScale'])
        if not self.settle_map():
            self.broken('the map never gave input back (menu.controlSwitch stays false)')
        game.try_send({'cmd': 'tick', 'until': {'path': 'Canvas/heart/heartAnimation', 'field': 'activeSelf',
                                                'equals': False}, 'max': game.frames(3)})
        state = game.state()
        prefs = self.check_invariants(state)
        for label, key in (('Canvas/heart', 'heart'), ('Canvas/goldSum', 'goldSum'), ('Canvas/silverSum', 'silverSum')):
            shown = game.find(label).get('text')
            if shown != str(prefs.get(key, 0)):
                self.broken('%s shows %s but the store holds %s' % (label, shown, prefs.get(key, 0)))

    # ---- the advertisements

    def shuffle_ads(self):
        rng = self.rng
        self.game.send({'cmd': 'ads', 'fill': rng.choice(['always', 'always', 'never']),
                        'viewer': rng.choice(['watch', 'watch', 'close', 'skip', 'fail']),
                        'latency': rng.choice([0, 0.2, 0.5, 1.5]), 'length': rng.choice([0.1, 1, 3])})

    def sit_out_ad(self):
        """While a full-screen advertisement shows, only its own clock runs."""
        self.game.try_send({'cmd': 'tick', 'until': {'state': 'adShowing', 'equals': None}, 'max': self.game.frames(60)})
        if 'adShowing' in self.game.state():
            self.broken('an advertisement never ended')

    # ---- the map

    def settle_map(self):
        """Waits until the pager takes input again (after a step, the new-world walk, a panel)."""
        answer = self.game.try_send({'cmd': 'tick', 'until': {'state': 'menu.controlSwitch', 'equals': True},
                                     'max': self.game.frames(15)})
        return answer.get('ok', False)

    def click(self, path):
        """A click that the game may refuse (a button hidden or locked meanwhile); true when taken."""
        answer = self.game.try_send({'cmd': 'click', 'path': path})
        self.game.tick()
        return answer.get('ok', False)

    def page_to(self, world):
        """Swipes the map until the card of that world is centred."""
        game = self.game
        for _ in range(2 * len(self.content.worlds) + 6):
            page = game.state()['data']['pageID']
            if page == world + 2:
                return True
            game.swipe('left' if page < world + 2 else 'right')
            self.settle_map()
        return False

    def map_errands(self):
        """What a player does on the map between levels, now and then."""
        game, rng = self.game, self.rng
        if rng.random() < 0.15:
            game.swipe(rng.choice(['left', 'right']))
            self.settle_map()
        if rng.random() < 0.1 and self.click('Canvas/btnGetHeart'):
            before = self.prefs().get('heart', 0)
            self.tally['get-heart panel'] += 1
            if self.active('Canvas/panelGetHeart/btnKanShiPin') and self.click('Canvas/panelGetHeart/btnKanShiPin'):
                self.sit_out_ad()
                game.tick(2)
            if self.active('Canvas/panelGetHeart'):
                self.click('Canvas/panelGetHeart/btnClose')
            if self.prefs().get('heart', 0) - before not in (0, 1):
                self.broken('one video gave %d hearts' % (self.prefs().get('heart', 0) - before))
            self.settle_map()
        if rng.random() < 0.3:
            self.try_upgrade()

    def try_upgrade(self):
        """Buys a silver level of the centred world up to gold through its badge."""
        game = self.game
        prefs = self.prefs()
        world = game.state()['data']['pageID'] - 2
        silver = [l for l in self.content.levels if self.content.world_of(l) == world and self.level_state(prefs, l) == 2
                  and (l > 0 or world == 0)]
        if not silver:
            return
        badge = self.content.button(self.rng.choice(silver)) + '/btn_Upgrade'
        if not self.active(badge) or not self.click(badge):
            return
        self.tally['upgrade panel'] += 1
        before = self.prefs()
        if self.active('Canvas/panelUpgrade/Btn_buy'):
            self.click('Canvas/panelUpgrade/Btn_buy')
        game.tick()
        if self.active('Canvas/panelUpgrade'):
            self.click('Canvas/panelUpgrade/btnClose')
        after = self.check_invariants()
        if after.get('goldSum', 0) != before.get('goldSum', 0):
            self.check_unlock(before, after, 'an upgrade')
        if after.get('heart', 0) > before.get('heart', 0):
            self.broken('an upgrade added hearts')
        self.settle_map()

    def open_a_level(self, tutorial=True):
        """Pages to a world that is open and clicks one of its playable levels (the tutorial too, unless
        told otherwise: a failure there has no revive)."""
        prefs = self.prefs()
        unlocked = prefs.get('worldUnlocking', 0)
        playable = [l for l in self.content.levels
                    if self.content.world_of(l) <= unlocked and self.level_state(prefs, l) >= 1 and (tutorial or l > 0)]
        if not playable:
            self.game.fail('no level to play')
        level = self.rng.choice(playable)
        if not self.page_to(self.content.world_of(level)):
            self.broken('the map never centred world %d' % self.content.world_of(level))
        for field in ('activeInHierarchy', 'interactable'):
            self.game.try_send({'cmd': 'tick', 'until': {'path': self.content.button(level), 'field': field,
                                                         'equals': True}, 'max': self.game.frames(2)})
        if not self.click(self.content.button(level)):
            self.broken('level %d is stored playable but its button takes no click' % level)
        answer = self.game.try_send({'cmd': 'tick', 'until': {'state': 'scene', 'equals': 'StartSpace'}, 'max': 10})
        if not answer.get('ok'):
            self.broken('level %d did not open' % level)
        return level

    # ---- a level

    def active_panel(self):
        for panel in LEVEL_PANELS:
            if self.active('Canvas/' + panel):
                return panel
        return None

    def answer(self, level):
        """Answers the current topic, right most of the time."""
        game, rng = self.game, self.rng
        entry, before = level['entry'], level['topicLevel']
        doors = [DIRECTIONS[c] for c in entry['result'] if c in DIRECTIONS]
        wrong = [DIRECTIONS[c] for c in '1234' if c not in entry['result']]
        roll = rng.random()
        if roll < 0.05 and wrong:
            game.swipe(rng.choice(wrong))
        elif roll < 0.07:
            game.tick(game.frames(rng.uniform(0.5, 3)))  # dawdling: the countdown may run out
        elif doors:
            game.swipe(rng.choice(doors))
            game.try_send({'cmd': 'tick', 'until': {'state': 'level.controlSwitch', 'equals': True},
                           'max': game.frames(3)})
        else:
            # Standing still is the answer.
            game.try_send({'cmd': 'tick', 'until': {'state': 'level.topicLevel', 'equals': before + 1},
                           'max': game.frames((level['timeTemp'] or 0) + 2)})

    def revived(self):
        """The runner plays on in the level: neither the offer nor the wait panel shows."""
        return (self.game.state()['scene'] == 'StartSpace' and not self.active('Canvas/panelGameOver')
                and not self.active('Canvas/panelWait'))

    def game_over(self):
        """The revive offer: a heart, a video, giving up, or letting it run out. Every revive has its price:
        one heart, or a video shown; the offer left alone or closed revives nobody."""
        game, rng = self.game, self.rng
        game.tick(rng.randint(0, 20))
        choices = ['wait', 'close']
        if self.active('Canvas/panelGameOver/btnResurgence'):
            choices += ['heart', 'heart']
        if self.active('Canvas/panelGameOver/btnKanGuangGao'):
            choices += ['ad', 'ad']
        choice = rng.choice(choices)
        before = self.prefs().get('heart', 0)
        self.tally['revive offer: ' + choice] += 1
        if choice == 'heart':
            if self.click('Canvas/panelGameOver/btnResurgence'):
                spent = before - self.prefs().get('heart', 0)
                # A tap in the frame right after an advertisement is held off: then the offer stays up and
                # still takes taps. Once a revive is under way the offer takes none until it has gone.
                offer = self.game.find('Canvas/panelGameOver/btnResurgence')
                held_off = self.active('Canvas/panelGameOver') and offer.get('interactable', False)
                if spent != (0 if held_off else 1):
                    self.broken('a heart revive took %d hearts (%s)' % (spent, 'held off' if held_off else 'under way'))
                if not held_off:
                    game.try_send({'cmd': 'tick', 'until': {'path': 'Canvas/panelGameOver', 'field': 'activeInHierarchy',
                                                            'equals': False}, 'max': game.frames(10)})
                    if before - self.prefs().get('heart', 0) != 1:
                        self.broken('a heart revive ended %d hearts down' % (before - self.prefs().get('heart', 0)))
        elif choice == 'ad':
            if self.click('Canvas/panelGameOver/btnKanGuangGao'):
                shown = 'adShowing' in game.state()
                self.sit_out_ad()
                game.tick(2)
                spent = before - self.prefs().get('heart', 0)
                if spent != 0:
                    self.broken('a revive by advertisement took %d hearts' % spent)
                if not shown and self.revived():
                    self.broken('a revive by advertisement with no advertisement shown')
        elif choice == 'close':
            self.click('Canvas/panelGameOver/btnClose')
            if self.revived():
                self.broken('closing the revive offer revived the runner')
        else:
            game.tick(game.frames(rng.uniform(0.5, 2)))
            if self.revived():
                self.broken('the revive offer left alone revived the runner')
        if self.prefs().get('heart', 0) > before:
            self.broken('the revive offer added hearts')

    def play_level(self):
        """Plays the open level until the bot leaves it; returns to the map."""
        game, rng = self.game, self.rng
        start_frame = game.state()['frame']
        before_end = None
        while True:
            state = game.state()
            if state['scene'] != 'StartSpace':
                break
            if 'adShowing' in state:
                self.sit_out_ad()
                continue
            if state['frame'] - start_frame > STUCK_FRAMES:
                self.broken('level %d never ended (time scale %s, panel %s)'
                            % (state['data']['level'], state['timeScale'], self.active_panel()))
            panel = self.active_panel()
            if panel == 'panelTiShi':
                self.click('Canvas/panelTiShi/btnTiShi')
            elif panel == 'panelSucceed':
                if before_end is None:
                    self.tally['success'] += 1
                    before_end = self.level_start_prefs
                    after = self.check_invariants(state)
                    self.check_unlock(before_end, after, 'level %d' % state['data']['level'])
                    if after.get('worldUnlocking', 0) > before_end.get('worldUnlocking', 0):
                        self.tally['world opened'] += 1
                    self.levels_played += 1
                game.tick(rng.randint(0, 10))
                if rng.random() < 0.8:
                    self.click('Canvas/panelSucceed/btnHome')
                else:
                    self.click('Canvas/panelSucceed/btnAgain')
                    if rng.random() < 0.5:
                        self.shuffle_ads()
                    self.restart_level()
                    before_end = None
                    start_frame = game.state()['frame']
            elif panel == 'panelWait':
                self.tally['out of luck'] += 1
                self.levels_played += 1
                game.tick(rng.randint(0, 10))
                if rng.random() < 0.7:
                    self.click('Canvas/panelWait/btnHome')
                else:
                    self.click('Canvas/panelWait/btnAgain')
                    self.restart_level()
                    start_frame = game.state()['frame']
            elif panel == 'panelResurgence':
                game.tick(rng.randint(0, 5))
                self.click('Canvas/panelResurgence/btnResurgence')
            elif panel == 'panelGameOver':
                self.game_over()
            elif state.get('level') and state['level']['controlSwitch'] and state['level']['entry']:
                self.answer(state['level'])
            else:
                game.tick(rng.randint(1, 8))
        game.try_send({'cmd': 'tick', 'until': {'state': 'scene', 'equals': 'MainMenu'}, 'max': game.frames(10)})

    def restart_level(self):
        self.game.try_send({'cmd': 'tick', 'until': {'state': 'level.topicLevel', 'equals': 0}, 'max': 10})
        self.level_start_prefs = self.prefs()

    # ---- the whole round

    def play_one(self):
        """One round: errands on the map, a level, back on the map with the books checked."""
        self.map_errands()
        self.shuffle_ads()
        self.open_a_level()
        self.level_start_prefs = self.prefs()
        self.play_level()
        if self.game.state()['scene'] != 'MainMenu':
            self.broken('the level did not lead back to the map')
        self.check_map()


def new_rng(seed):
    return random.Random(seed)


__all__ = ['Bot', 'Content', 'JourneyFailed', 'new_rng']
