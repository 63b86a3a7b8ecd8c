#!/usr/bin/env python3
"""The menu journey: a fresh install played through the map's own buttons, swipes and drags, never the
driver's `load`: the tutorial and its three hearts, world 0 until world 1 unlocks and is revealed, world
1's first level failed, revived for a heart and finished silver, that level bought up to gold, a heart
for a rewarded video, the sound switched off. Then a second process on the same data folder finds every
stored value and the map drawn from them.

    python3 tests/e2e/menu_journey.py build/default/quizrun [--seed N] [--dt S] [--data-dir DIR]
"""
from driver_client import run_journey

LEVELS = 'Canvas/slidePage/content/World{w}/Image/Levels'
FINAL = dict(level0=3, level1=3, level2=3, level3=3, level4=3, level5=1, level6=0, goldSum=5, silverSum=5, heart=1,
             worldUnlocking=1, noMute=0, WatchRewardCount=1)


def level_button(level):
    return LEVELS.format(w=0 if level <= 3 else (level - 1) // 3) + '/Level%d' % level


def card(world):
    return 'Canvas/slidePage/content/World%d' % world


def completed(level):
    return {'name': '自_排行_完成关卡', 'param': '关卡', 'value': str(level)}


def button_looks(game, level, sprite, interactable, locked, badge):
    button = level_button(level)
    game.expect(button, 'sprite', sprite)
    game.expect(button, 'interactable', interactable)
    game.expect(button + '/img_Lock', 'activeSelf', locked)
    game.expect(button + '/btn_Upgrade', 'activeSelf', badge)


def button_settles(game, level, sprite, badge=False):
    """A level button's result animation ends on its new picture (diamond gone, button playable)."""
    game.until_field(level_button(level), 'sprite', sprite, seconds=3)
    game.until_field(level_button(level) + '/yelloDiamond', 'activeSelf', False, seconds=2)
    game.until_field(level_button(level) + '/blueDiamond', 'activeSelf', False, seconds=2)
    button_looks(game, level, sprite, True, False, badge)


def start_level(game, level):
    """A level button on the map opens its level."""
    game.click(level_button(level))
    game.until_state('scene', 'StartSpace', seconds=1)
    game.expect_state('data.level', level)


def back_to_menu(game):
    """The success panel's home button: an interstitial first, then the map, at time scale 1."""
    game.click('Canvas/panelSucceed/btnHome')
    game.expect_state('adShowing', 'interstitial')
    game.until_state('scene', 'MainMenu', seconds=10)
    game.expect_state('timeScale', 1)
    # The level buttons read their stored states when the pager shows them.
    game.tick()


def heart_label_counts_up_to(game, hearts):
    """The heart label holds back what was just added until its heart animation ends."""
    game.expect('Canvas/heart/heartAnimation', 'activeSelf', True)
    game.until_field('Canvas/heart', 'text', str(hearts), seconds=3)
    game.until_field('Canvas/heart/heartAnimation', 'activeSelf', False, seconds=1)


def fresh_install(game):
    with game.step('a fresh install opens on world 0 with nothing open'):
        game.until_state('menu.controlSwitch', True, seconds=1)
        game.tick()
        game.expect_state('scene', 'MainMenu')
        game.expect_state('data.pageID', 2)
        for panel in ('panelGetHeart', 'panelUpgrade', 'panelHowToPlay'):
            game.expect('Canvas/' + panel, 'activeSelf', False)
        game.expect('Canvas/heart/heartAnimation', 'activeSelf', False)
        game.expect('Canvas/heart', 'text', '0')
        game.expect(card(1) + '/Image/Lock', 'activeSelf', True)
        game.expect_prefs(level0=1, level1=0, level2=0, level3=0)
        for key in ('heart', 'goldSum', 'silverSum', 'worldUnlocking', 'noMute'):
            game.expect_state('prefs.' + key, None)
        button_looks(game, 0, 'Texture/button_lv1', True, False, False)
        button_looks(game, 1, 'Texture/button_lv1', False, True, False)
        game.expect_events([])


def tutorial(game):
    with game.step('the tutorial opens frozen behind its hint'):
        start_level(game, 0)
        game.expect_events([{'name': '自_流程_开始新手教学'}])
        game.expect('Canvas/panelTiShi', 'activeSelf', True)
        game.expect_state('timeScale', 0)
    with game.step('the hint closes and the tutorial runs'):
        game.click('Canvas/panelTiShi/btnTiShi')
        game.expect_state('timeScale', 1)
        game.until_state('level.controlSwitch', True, seconds=2)
    with game.step('the tutorial played to gold'):
        game.play_to_success()
        game.expect('Canvas/panelSucceed/img_YeallOne', 'activeSelf', True)
        game.expect('Canvas/panelSucceed/img_Yeall', 'activeSelf', False)
        game.expect_events([{'name': '自_流程_打通新手教学'}])
    with game.step('the tutorial grants three hearts'):
        game.expect_prefs(level0=3, level1=1, heart=3, goldSum=1, silverSum=1)
    with game.step('home: the three hearts come in with the heart animation'):
        back_to_menu(game)
        game.expect_state('data.lastLevel', 0)
        game.expect_state('data.change', 2)
        game.expect('Canvas/heart', 'text', '0')
        game.expect(level_button(0) + '/yelloDiamond', 'activeSelf', True)
        game.expect(level_button(0), 'sprite', 'Texture/button_lv1')
        heart_label_counts_up_to(game, 3)
        game.expect('Canvas/goldSum', 'text', '1')
    with game.step('the tutorial shows gold and level 1 opens'):
        button_settles(game, 0, 'Texture/button_lv3')
        button_looks(game, 1, 'Texture/button_lv1', True, False, False)


def world_zero(game):
    for level in (1, 2, 3):
        with game.step('level %d played to gold' % level):
            start_level(game, level)
            game.expect_events([])  # only the tutorial's first click reports a beginning
            game.until_state('level.controlSwitch', True, seconds=2)
            game.play_to_success()
            game.expect('Canvas/panelSucceed/img_Yeall', 'activeSelf', True)
            # The next level opens here already, world 1's first one too.
            game.expect_prefs(**{'level%d' % level: 3, 'level%d' % (level + 1): 1, 'goldSum': level + 1,
                                 'silverSum': level + 1})
        if level < 3:
            with game.step('home after level %d: its gold diamond, the next level open' % level):
                game.expect_events([completed(level)])
                game.expect_state('prefs.worldUnlocking', None)
                back_to_menu(game)
                game.expect('Canvas/heart', 'text', '3')
                game.expect('Canvas/heart/heartAnimation', 'activeSelf', False)
                game.expect(level_button(level) + '/yelloDiamond', 'activeSelf', True)
                button_settles(game, level, 'Texture/button_lv3')
                button_looks(game, level + 1, 'Texture/button_lv1', True, False, False)
    with game.step('level 3 unlocks world 1'):
        game.expect_events([{'name': '自_流程_打通空间1'}, completed(3), {'name': '自_流程_解锁空间1'}])
        game.expect_prefs(worldUnlocking=1)
        game.expect_state('data.newLock', True)
        game.expect('Canvas/panelSucceed/img_Yeall/txtUnlock', 'activeSelf', True)


def reveal(game):
    with game.step('home: the map waits on world 0 before it walks to the new world'):
        back_to_menu(game)
        game.expect_state('data.newLock', False)
        game.expect_state('menu.controlSwitch', False)
        game.expect(card(1) + '/Image/Lock', 'activeSelf', True)
        game.wait(1.0)
        game.expect_state('data.pageID', 2)
    with game.step('the walk turns one page to world 1'):
        game.until_state('data.pageID', 3, seconds=1)
        game.expect_state('menu.controlSwitch', False)
        game.expect('Canvas/slidePage/toggleGroup/Dot1', 'isOn', True)
    with game.step('world 1 centred, its lock opening, input back'):
        game.until_state('menu.controlSwitch', True, seconds=2)
        game.expect(card(1), 'siblingIndex', 2)
        game.expect(card(1) + '/Image', 'scale', [1, 1, 1])
        game.expect(card(1) + '/Image/Lock/lock', 'activeSelf', True)
        game.expect(card(1) + '/Image/Lock/Image', 'activeSelf', False)
        game.expect(level_button(4), 'activeSelf', False)
    with game.step('the lock is gone and level 4 fades in playable'):
        game.until_field(card(1) + '/Image/Lock', 'activeSelf', False, seconds=3)
        game.expect_prefs(level4=1)
        game.until_field(level_button(4), 'color', [1, 1, 1, 1], seconds=2)
        button_looks(game, 4, 'Texture/button_lv1', True, False, False)
        game.expect(level_button(5), 'interactable', False)
        game.expect(level_button(3), 'activeSelf', False)
        game.expect_events([])


def pager_by_hand(game):
    with game.step('a swipe back to world 0'):
        game.swipe('right')
        game.until_state('data.pageID', 2, seconds=1)
        game.until_state('menu.controlSwitch', True, seconds=2)
        game.expect(card(0), 'siblingIndex', 2)
        game.until_field(level_button(0), 'activeSelf', True, seconds=1)
        game.expect(level_button(4), 'activeSelf', False)
    with game.step('a drag on to world 1'):
        game.send({'cmd': 'drag', 'from': [800, 900], 'to': [600, 900]})
        game.until_state('data.pageID', 3, seconds=1)
        game.until_state('menu.controlSwitch', True, seconds=2)
        game.expect(card(1), 'siblingIndex', 2)
        game.until_field(level_button(4), 'activeSelf', True, seconds=1)


def world_one_revived(game):
    with game.step('level 4: a wrong door'):
        start_level(game, 4)
        game.until_state('level.controlSwitch', True, seconds=2)
        game.die_at_a_wrong_door(4)
    with game.step('level 4 revived for a heart'):
        game.revive_for_a_heart(hearts_left=2)
    with game.step('level 4 finished silver'):
        game.play_to_success()
        game.expect('Canvas/panelSucceed/img_Blue', 'activeSelf', True)
        game.expect_prefs(level4=2, level5=1, goldSum=4, silverSum=5, heart=2, worldUnlocking=1)
        game.expect_events([completed(4)])
    with game.step('home on world 1: the silver diamond, then the badge'):
        back_to_menu(game)
        game.expect_state('data.pageID', 3)
        game.expect_state('menu.controlSwitch', True)
        game.expect(card(1), 'siblingIndex', 2)
        game.expect(level_button(4), 'color', [1, 1, 1, 1])
        game.expect('Canvas/heart', 'text', '2')
        game.expect(level_button(4) + '/blueDiamond', 'activeSelf', True)
        game.expect(level_button(4), 'sprite', 'Texture/button_lv1')
        button_settles(game, 4, 'Texture/button_lv2', badge=True)
        button_looks(game, 5, 'Texture/button_lv1', True, False, False)


def upgrade(game):
    with game.step('the badge opens the upgrade panel with its price'):
        game.click(level_button(4) + '/btn_Upgrade')
        game.expect('Canvas/panelUpgrade', 'activeSelf', True)
        game.expect('Canvas/panelUpgrade/Txt_Number', 'text', '2')
        game.expect('Canvas/slidePage', 'activeSelf', False)
        game.expect_state('menu.controlSwitch', False)
    with game.step('buying spends two hearts and makes level 4 gold'):
        game.click('Canvas/panelUpgrade/Btn_buy')
        game.expect('Canvas/panelUpgrade', 'activeSelf', False)
        game.expect('Canvas/panelUpgrade/Txt_NotEnough', 'activeSelf', False)
        game.expect('Canvas/slidePage', 'activeSelf', True)
        game.expect_state('menu.controlSwitch', True)
        game.expect_prefs(level4=3, heart=0, goldSum=5, silverSum=5)
        game.expect(card(1) + '/Image/GoldCondition/Row/txt_Yellow', 'text', '5/3')
        game.expect('Canvas/heart', 'text', '2')  # rewritten when the heart animation ends
        game.expect(level_button(4) + '/yelloDiamond', 'activeSelf', True)
        heart_label_counts_up_to(game, 0)
        game.expect('Canvas/goldSum', 'text', '5')
        button_settles(game, 4, 'Texture/button_lv3')
        game.expect_events([])


def heart_for_a_video(game):
    with game.step('the get-heart panel holds the map'):
        game.click('Canvas/btnGetHeart')
        game.expect('Canvas/panelGetHeart', 'activeSelf', True)
        game.expect_state('menu.controlSwitch', False)
        game.swipe('right')
        game.wait(0.5)
        game.expect_state('data.pageID', 3)
    with game.step('a rewarded video watched to its end gives a heart'):
        game.click('Canvas/panelGetHeart/btnKanShiPin')
        game.expect_state('adShowing', 'rewarded')
        game.until_state('adShowing', None, seconds=10)
        game.until_field('Canvas/panelGetHeart', 'activeSelf', False, seconds=1)
        game.expect('Canvas/panelGetHeart/Txt_None', 'activeSelf', False)
        game.expect_state('menu.controlSwitch', True)
        game.expect_prefs(heart=1)
        game.expect_events([{'name': '自_数量_点击激励视频得心按钮次数'}, {'name': '自_数量_激励广告成功给予奖励心次数'},
                            {'name': '自_数量_成功观看激励视频次数分层统计', 'param': '次数', 'value': '1次'}])
        game.expect('Canvas/heart', 'text', '0')
        heart_label_counts_up_to(game, 1)


def sound_switch(game):
    with game.step('the sound switched off'):
        game.expect('Canvas/mute', 'activeSelf', True)
        game.expect('Canvas/play', 'activeSelf', False)
        game.click('Canvas/mute')
        game.expect_state('data.noMute', False)
        game.expect_prefs(noMute=0)
        game.expect('Canvas/mute', 'activeSelf', False)
        game.expect('Canvas/play', 'activeSelf', True)
    with game.step('everything stored before the quit'):
        game.tick()
        game.expect_prefs(**FINAL)


def after_restart(game):
    with game.step('after a restart every stored value is read back'):
        game.until_state('menu.controlSwitch', True, seconds=1)
        game.tick()
        game.expect_prefs(**FINAL)
        for key in ('heart', 'goldSum', 'silverSum', 'worldUnlocking'):
            game.expect_state('data.' + key, FINAL[key])
        game.expect_state('data.noMute', False)
        game.expect_state('data.pageID', 2)
    with game.step('after a restart the map is drawn from the store'):
        game.expect('Canvas/heart', 'text', '1')
        game.expect('Canvas/goldSum', 'text', '5')
        game.expect('Canvas/silverSum', 'text', '5')
        game.expect('Canvas/heart/heartAnimation', 'activeSelf', False)
        game.expect('Canvas/mute', 'activeSelf', False)
        game.expect('Canvas/play', 'activeSelf', True)
        for level in (0, 1, 2, 3):
            button_looks(game, level, 'Texture/button_lv3', True, False, False)
            game.expect(level_button(level) + '/yelloDiamond', 'activeSelf', False)
        game.expect(card(1) + '/Image/Lock', 'activeSelf', False)
        game.expect(card(1) + '/Image/GoldCondition/Row/txt_Yellow', 'text', '5/3')
        game.expect(card(1) + '/Image/SilverCondition/Row/txt_Blue', 'text', '5/4')
    with game.step('after a restart world 1 shows what was played'):
        game.swipe('left')
        game.until_state('data.pageID', 3, seconds=1)
        game.until_state('menu.controlSwitch', True, seconds=2)
        game.until_field(level_button(4), 'activeSelf', True, seconds=1)
        button_looks(game, 4, 'Texture/button_lv3', True, False, False)
        button_looks(game, 5, 'Texture/button_lv1', True, False, False)
        button_looks(game, 6, 'Texture/button_lv1', False, True, False)
        game.expect_events([])


def journey(game):
    game.start()
    fresh_install(game)
    tutorial(game)
    world_zero(game)
    reveal(game)
    pager_by_hand(game)
    world_one_revived(game)
    upgrade(game)
    heart_for_a_video(game)
    sound_switch(game)
    game.quit()
    game.start()
    after_restart(game)
    game.quit()


if __name__ == '__main__':
    run_journey(__doc__, journey)
