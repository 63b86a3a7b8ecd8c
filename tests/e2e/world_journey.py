#!/usr/bin/env python3
"""The world journey: a fresh install played level after level through the map's own buttons, every
level in file order to gold, home through the interstitial each time. Each world's last level opens the
next world, and the map walks to it, opens its lock and fades its first level in; the journey ends in
the last world's first level. The card titles are read in English from the shipped table, so a world
without its title or with another world's fails here.

    python3 tests/e2e/world_journey.py build/default/quizrun [--seed N] [--dt S] [--data-dir DIR]
"""
import json
import os

from driver_client import DIRECTIONS, run_journey

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets'))


def content():
    with open(os.path.join(ASSETS, 'Datas', 'WorldData.json'), encoding='utf-8') as f:
        worlds = len(json.load(f)['worldDataList'])
    titles = {}
    with open(os.path.join(ASSETS, 'Localization', 'English.txt'), encoding='utf-8') as f:
        for line in f.read().split('\n'):
            key, _, text = line.partition('=')
            titles[key] = text
    return worlds, titles


def world_of(level):
    return 0 if level <= 3 else (level - 1) // 3


def card(world):
    return 'Canvas/slidePage/content/World%d' % world


def level_button(level):
    return card(world_of(level)) + '/Image/Levels/Level%d' % level


def expect_title(game, world, titles):
    key = 'menu.world.name%d' % world
    if key not in titles:
        game.fail('the English table has no %s' % key)
    game.expect(card(world) + '/Image/Title', 'text', titles[key])


def answer(game, level):
    """Answers the current topic right; returns once the next topic takes input or the level ended."""
    entry, before, count = level['entry'], level['topicLevel'], level['count']
    door = next((DIRECTIONS[c] for c in entry['result'] if c in DIRECTIONS), None)
    if door:
        game.swipe(door)
        seconds = 5  # the run through the door and into the next room
    else:
        seconds = (level['timeTemp'] or 0) + 2  # standing still: the whole countdown
    game.until_state('level.topicLevel', before + 1, seconds=seconds)
    if before + 1 < count:
        game.until_state('level.controlSwitch', True, seconds=3)


def play_level(game, level):
    with game.step('level %d opens from its button' % level):
        game.click(level_button(level))
        game.until_state('scene', 'StartSpace', seconds=1)
        game.expect_state('data.level', level)
        game.expect_state('data.world', world_of(level))
        if level == 0:
            game.expect('Canvas/panelTiShi', 'activeSelf', True)
            game.click('Canvas/panelTiShi/btnTiShi')
        game.until_state('level.controlSwitch', True, seconds=2)
    with game.step('level %d played to gold' % level):
        state = game.level()
        for _ in range(state['count']):
            answer(game, state)
            if game.active('Canvas/panelSucceed'):
                break
            state = game.level()
        game.wait_for_panel('Canvas/panelSucceed', seconds=3)
        game.expect_prefs(**{'level%d' % level: 3, 'level%d' % (level + 1): 1,
                             'goldSum': level + 1, 'silverSum': level + 1})


def home(game):
    with game.step('home through the interstitial'):
        game.click('Canvas/panelSucceed/btnHome')
        game.until_state('adShowing', None, seconds=10)
        game.until_state('scene', 'MainMenu', seconds=2)
        game.tick()


def reveal(game, world, titles):
    with game.step('the map walks to world %d and opens it' % world):
        game.expect_state('data.pageID', world + 1)  # still on the world just finished
        game.until_state('data.pageID', world + 2, seconds=3)
        game.until_state('menu.controlSwitch', True, seconds=3)
        game.expect(card(world), 'siblingIndex', 2)
        game.until_field(card(world) + '/Image/Lock', 'activeSelf', False, seconds=3)
        first = 3 * world + 1
        game.until_field(level_button(first), 'color', [1, 1, 1, 1], seconds=2)
        game.expect(level_button(first), 'interactable', True)
        game.expect(level_button(first + 1), 'interactable', False)
        expect_title(game, world, titles)
        game.expect_prefs(worldUnlocking=world, **{'level%d' % first: 1})


def journey(game):
    worlds, titles = content()
    game.extra_args = ['--lang', 'English']
    game.start()
    with game.step('a fresh install opens on world 0'):
        game.until_state('menu.controlSwitch', True, seconds=1)
        game.tick()
        expect_title(game, 0, titles)
        game.expect(card(1) + '/Image/Lock', 'activeSelf', True)
    last = worlds - 1
    for level in range(0, 3 * last + 1):
        play_level(game, level)
        opens = level % 3 == 0 and level > 0
        if opens:
            with game.step('level %d unlocks world %d' % (level, level // 3)):
                game.expect_prefs(worldUnlocking=level // 3)
                game.expect('Canvas/panelSucceed/img_Yeall/txtUnlock', 'activeSelf', True)
        home(game)
        if opens:
            reveal(game, level // 3, titles)
        else:
            with game.step('the map takes input again after level %d' % level):
                game.until_state('menu.controlSwitch', True, seconds=3)
    with game.step('world %d\'s first level opens and plays' % last):
        first = 3 * last + 1
        game.click(level_button(first))
        game.until_state('scene', 'StartSpace', seconds=1)
        game.expect_state('data.level', first)
        game.expect_state('data.world', last)
        game.until_state('level.controlSwitch', True, seconds=2)
        game.expect_state('level.topicLevel', 0)
    game.quit()


if __name__ == '__main__':
    run_journey(__doc__, journey)
