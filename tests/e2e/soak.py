#!/usr/bin/env python3
"""The soak: one game process, a bot playing level after level with every ad fill and viewer action,
the books checked after every level. On a broken invariant it prints the seed, the level count and the
last driver lines, and exits with 1. It exits with 1 too when the game's resident memory, once the first
100 levels have warmed its caches, grows by more than --max-growth KiB (1024 by default: a game that
keeps nothing per level stays well inside it over 10,000 levels).

    python3 tests/e2e/soak.py build/default/quizrun [--levels N] [--seed S] [--ad-network admob]
"""
import argparse
import random
import shutil
import sys
import tempfile
import time

from bot import Bot, Content, new_rng
from driver_client import Game, JourneyFailed


def resident_kib(pid):
    try:
        with open('/proc/%d/status' % pid) as f:
            for line in f:
                if line.startswith('VmRSS:'):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('quizrun')
    parser.add_argument('--levels', type=int, default=2000)
    parser.add_argument('--seed', type=int, default=None, help='the bot\'s and the game\'s seed (random when absent)')
    parser.add_argument('--ad-network', choices=['pangolin', 'admob'], default=None,
                        help='the ad network (chosen by the seed when absent)')
    parser.add_argument('--max-growth', type=int, default=1024,
                        help='KiB that resident memory may grow after the first 100 levels (default 1024)')
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 31)
    rng = new_rng(seed)
    network = args.ad_network or rng.choice(['pangolin', 'admob'])
    print('soak: seed %d, %d levels, %s' % (seed, args.levels, network), flush=True)

    data_dir = tempfile.mkdtemp(prefix='quizrun-soak-')
    try:
        sys.exit(soak(args, seed, rng, network, data_dir))
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)


def soak(args, seed, rng, network, data_dir):
    game = Game(argparse.Namespace(quizrun=args.quizrun, seed=seed, dt=None, data_dir=data_dir))
    game.extra_args = ['--ad-network', network]
    bot = Bot(game, rng, Content())
    began = time.monotonic()
    warm = min(100, args.levels)
    try:
        game.start()
        game.current = 'the soak'
        bot.settle_map()
        rss_start = None
        while bot.levels_played < args.levels:
            bot.play_one()
            # Drain what the game records for the driver, as a long session's client would.
            for drain in ('events', 'logs', 'sounds'):
                game.send({'cmd': drain})
            if rss_start is None and bot.levels_played >= warm:
                rss_start = resident_kib(game.process.pid)
        rss_end = resident_kib(game.process.pid)
        game.quit()
    except JourneyFailed as failure:
        print('soak: FAILED with seed %d after %d levels: %s' % (seed, bot.levels_played, failure), file=sys.stderr)
        print('last driver lines:', *game.history, sep='\n  ', file=sys.stderr)
        print('game log:', *game.log_tail(), sep='\n  ', file=sys.stderr)
        game.close()
        return 1
    growth = rss_end - (rss_start or rss_end)
    memory = ('resident memory %d KiB after %d levels, %d KiB at the end (%+d KiB, at most %+d allowed)'
              % (rss_start or 0, warm, rss_end, growth, args.max_growth))
    if growth > args.max_growth:
        print('soak: FAILED with seed %d: %s' % (seed, memory), file=sys.stderr)
        return 1
    print('soak: passed, seed %d, %d levels in %.0f s, %s' % (seed, bot.levels_played, time.monotonic() - began, memory))
    print('soak: ' + ', '.join('%s %d' % item for item in sorted(bot.tally.items())))
    return 0

if __name__ == '__main__':
    main()
