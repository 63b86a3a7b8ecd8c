#!/usr/bin/env python3
"""The soak: one game process, a bot playing level after level with every ad fill and viewer action,
the books checked after every level. On a broken invariant it prints the seed, the level count and the
last driver lines, and exits with 1.

    python3 tests/e2e/soak.py build/default/quizrun [--levels N] [--seed S] [--ad-network admob]
"""
import argparse
import random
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
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 31)
    rng = new_rng(seed)
    network = args.ad_network or rng.choice(['pangolin', 'admob'])
    print('soak: seed %d, %d levels, %s' % (seed, args.levels, network), flush=True)

    data_dir = tempfile.mkdtemp(prefix='quizrun-soak-')
    game = Game(argparse.Namespace(quizrun=args.quizrun, seed=seed, dt=None, data_dir=data_dir))
    game.extra_args = ['--ad-network', network]
    bot = Bot(game, rng, Content())
    began = time.monotonic()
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
            if rss_start is None and bot.levels_played >= min(100, args.levels):
                rss_start = resident_kib(game.process.pid)
        rss_end = resident_kib(game.process.pid)
        game.quit()
    except JourneyFailed as failure:
        print('soak: FAILED with seed %d after %d levels: %s' % (seed, bot.levels_played, failure), file=sys.stderr)
        print('last driver lines:', *game.history, sep='\n  ', file=sys.stderr)
        print('game log:', *game.log_tail(), sep='\n  ', file=sys.stderr)
        game.close()
        sys.exit(1)
    print('soak: passed, seed %d, %d levels in %.0f s, resident memory %d KiB after %d levels, %d KiB at the end'
          % (seed, bot.levels_played, time.monotonic() - began, rss_start or 0, min(100, args.levels), rss_end))
    print('soak: ' + ', '.join('%s %d' % item for item in sorted(bot.tally.items())))


if __name__ == '__main__':
    main()
