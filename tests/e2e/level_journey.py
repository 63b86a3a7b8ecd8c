#!/usr/bin/env python3
"""The level journey: level 1 played to gold, home through the interstitial; level 2 failed at its first
topic, revived for the one heart there is, and finished silver. Stored keys, analytics events and the
panels are checked on the way.

    python3 tests/e2e/level_journey.py build/default/quizrun [--seed N] [--dt S] [--data-dir DIR]
"""
from driver_client import run_journey


def completed(level):
    return {'name': '自_排行_完成关卡', 'param': '关卡', 'value': str(level)}


def journey(game):
    game.start()
    with game.step('level 1 starts with one heart in store'):
        game.send({'cmd': 'prefs', 'set': {'heart': 1}})
        game.send({'cmd': 'load', 'scene': 'StartSpace', 'level': 1, 'world': 0})
        game.until_state('level.controlSwitch', True, seconds=2)
        game.events()

    with game.step('level 1 played without a mistake'):
        game.play_to_success()
    with game.step('level 1 ends gold and opens level 2'):
        game.expect_prefs(level1=3, level2=1, goldSum=1, silverSum=1)
        game.expect_state('data.change', 2)
        game.expect('Canvas/panelSucceed/img_Yeall', 'activeSelf', True)
        game.expect_events([completed(1)])

    with game.step('home from the success panel through an interstitial'):
        game.click('Canvas/panelSucceed/btnHome')
        game.expect_state('adShowing', 'interstitial')
        game.until_state('scene', 'MainMenu', seconds=10)
        game.expect_state('timeScale', 1)

    with game.step('level 2 starts'):
        game.send({'cmd': 'load', 'scene': 'StartSpace', 'level': 2, 'world': 0})
        game.until_state('level.controlSwitch', True, seconds=2)
    with game.step('a wrong door on level 2 kills the runner'):
        game.die_at_a_wrong_door(2)
    with game.step('the heart revive spends the one heart and the runner carries on'):
        game.revive_for_a_heart(hearts_left=0)

    with game.step('level 2 finished after its revive'):
        game.play_to_success()
    with game.step('level 2 ends silver: one gold, two silver, no heart left'):
        game.expect_prefs(level2=2, level3=1, goldSum=1, silverSum=2, heart=0)
        game.expect_state('data.change', 1)
        game.expect('Canvas/panelSucceed/img_Blue', 'activeSelf', True)
        game.expect_events([completed(2)])
    game.quit()


if __name__ == '__main__':
    run_journey(__doc__, journey)
