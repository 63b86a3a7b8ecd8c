"""A client of the game's automation driver for end-to-end journeys (standard library only).

A journey starts the headless game, names each step it takes, and waits for what it expects instead of
counting frames: any answer with ok:false ends the journey with the name of the step it belongs to.

    game = Game(args)             # from journey_args(): QUIZRUN [--seed N] [--dt S] [--data-dir DIR]
    with game.step('the tutorial opens'):
        game.click('Canvas/slidePage/content/World0/Image/Levels/Level0')
        game.until_state('scene', 'StartSpace', seconds=1)
"""
import argparse
import collections
import contextlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

# Door digits of a topic's result, as swipe directions.
DIRECTIONS = {'1': 'up', '2': 'right', '3': 'down', '4': 'left'}


class JourneyFailed(Exception):
    """A step of the journey did not hold; the message names the step."""


def journey_args(description):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument('quizrun', help='the game program (build/default/quizrun)')
    parser.add_argument('--seed', type=int, help='random seed of the game (its own default when absent)')
    parser.add_argument('--dt', type=float, help='seconds per frame (the game\'s 1/60 when absent)')
    parser.add_argument('--data-dir', help='the data folder (a fresh temporary one when absent)')
    return parser.parse_args()


class Game:
    def __init__(self, args):
        self.program = args.quizrun
        self.seed = args.seed
        self.dt = args.dt if args.dt else 1.0 / 60.0
        # A folder of our own is removed after a pass and kept after a failure, to look into.
        self.own_data_dir = not args.data_dir
        self.data_dir = args.data_dir or tempfile.mkdtemp(prefix='quizrun-journey-')
        os.makedirs(self.data_dir, exist_ok=True)
        self.process = None
        self.log = None
        self.current = 'start-up'
        self.history = collections.deque(maxlen=100)  # the last 50 commands with their answers
        self.commands = 0
        self.extra_args = []

    # ---- the process

    def start(self):
        """A game process on the journey's data folder (again after a quit: a restart)."""
        command = [self.program, '--headless', '--driver', '--data-dir', self.data_dir]
        if self.seed is not None:
            command += ['--seed', str(self.seed)]
        if self.dt != 1.0 / 60.0:
            command += ['--dt', repr(self.dt)]
        command += self.extra_args
        self.log = tempfile.TemporaryFile(mode='w+', prefix='quizrun-log-')
        env = dict(os.environ, ALSOFT_DRIVERS='null')
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log,
                                        text=True, encoding='utf-8', env=env)

    def quit(self):
        self.send({'cmd': 'quit'})
        status = self.process.wait(timeout=60)
        self.process = None
        if status != 0:
            self.fail('the game exited with status %d' % status)

    def close(self):
        if self.process:
            self.process.kill()
            self.process.wait()
            self.process = None

    def log_tail(self, lines=20):
        if not self.log:
            return []
        self.log.seek(0)
        return self.log.read().splitlines()[-lines:]

    # ---- steps and commands

    @contextlib.contextmanager
    def step(self, name):
        outer, self.current = self.current, name
        try:
            yield
        finally:
            self.current = outer

    def fail(self, detail):
        raise JourneyFailed('step "%s": %s' % (self.current, detail))

    def try_send(self, command):
        """Sends one command and returns its answer, whatever it says."""
        line = json.dumps(command, ensure_ascii=False)
        self.history.append(line)
        self.commands += 1
        try:
            self.process.stdin.write(line + '\n')
            self.process.stdin.flush()
            answer = self.process.stdout.readline()
        except (BrokenPipeError, OSError):
            answer = ''
        if not answer:
            self.fail('the game ended while answering %s (status %s)' % (line, self.process.poll()))
        self.history.append('  -> ' + (answer[:200] + '...' if len(answer) > 200 else answer.rstrip('\n')))
        return json.loads(answer)

    def send(self, command):
        """Sends a command that must succeed."""
        answer = self.try_send(command)
        if not answer.get('ok'):
            self.fail('%s -> %s' % (json.dumps(command, ensure_ascii=False), answer.get('error')))
        return answer

    # ---- reading the game

    def state(self):
        return self.send({'cmd': 'state'})

    def level(self):
        return self.state()['level']

    def find(self, path):
        return self.send({'cmd': 'find', 'path': path})

    def active(self, path):
        found = self.find(path)
        return found.get('exists', False) and found.get('activeInHierarchy', False)

    def events(self):
        return self.send({'cmd': 'events'})['events']

    # ---- time

    def tick(self, frames=1):
        if frames > 0:
            self.send({'cmd': 'tick', 'frames': frames})

    def wait(self, seconds):
        self.send({'cmd': 'wait', 'seconds': seconds})

    def frames(self, seconds):
        """Frames that cover this much time at the run's frame length (at least one)."""
        return max(1, int(seconds / self.dt + 0.999999))

    def until(self, selector, equals, seconds):
        """Frames until the selected value equals, within that much time; the frames it took."""
        condition = dict(selector, equals=equals)
        return self.send({'cmd': 'tick', 'until': condition, 'max': self.frames(seconds)})['frames']

    def until_state(self, key, equals, seconds):
        return self.until({'state': key}, equals, seconds)

    def until_field(self, path, field, equals, seconds):
        return self.until({'path': path, 'field': field}, equals, seconds)

    def wait_for_panel(self, path, seconds=10):
        """Frames until the panel at that path shows."""
        return self.until_field(path, 'activeInHierarchy', True, seconds)

    def tick_until(self, done, seconds, what):
        """Frames until a condition the driver cannot state alone holds (checked before each frame)."""
        for _ in range(self.frames(seconds)):
            if done():
                return
            self.tick()
        if not done():
            self.fail('%s did not happen within %g s' % (what, seconds))

    # ---- expectations

    def expect_state(self, key, equals):
        self.send({'cmd': 'expect', 'state': key, 'equals': equals})

    def expect(self, path, field, equals):
        self.send({'cmd': 'expect', 'path': path, 'field': field, 'equals': equals})

    def expect_events(self, events):
        self.send({'cmd': 'expect', 'events': True, 'equals': events})

    def expect_prefs(self, **values):
        for key, value in values.items():
            self.expect_state('prefs.' + key, value)

    # ---- the player's moves

    def click(self, path):
        """Clicks a button (or 3D object) by its path; the click lands in the next frame."""
        self.send({'cmd': 'click', 'path': path})
        self.tick()

    def click_button(self, name, under=None):
        """Clicks a button found by name, below an ancestor of that name when given."""
        command = {'cmd': 'click', 'name': name}
        if under:
            command['under'] = under
        self.send(command)
        self.tick()

    def swipe(self, direction):
        self.send({'cmd': 'swipe', 'dir': direction})

    def answer_right(self):
        """Answers the current topic right: through a door its result names, or by standing still when
        that is the answer. Returns once input is live on the next topic, or the level has ended."""
        level = self.level()
        entry, before = level['entry'], level['topicLevel']
        if entry is None:
            self.fail('no topic to answer (topicLevel %d of %d)' % (before, level['count']))
        door = next((DIRECTIONS[c] for c in entry['result'] if c in DIRECTIONS), None)
        if door:
            self.swipe(door)

        def answered():
            if self.active('Canvas/panelSucceed'):
                return True
            now = self.level()
            return now['topicLevel'] != before and now['controlSwitch']
        # A waiting topic takes its whole countdown; a run takes under a second.
        self.tick_until(answered, (level['timeTemp'] or 0) + 5,
                        'topic %d (id %d, result "%s") answered' % (before, entry['id'], entry['result']))

    def answer_wrong(self):
        """Swipes through a door that the current topic's result does not name; the runner dies there.
        Returns the topic answered."""
        entry = self.level()['entry']
        door = next((DIRECTIONS[c] for c in '1234' if c not in entry['result']), None)
        if door is None:
            self.fail('every door of topic %d is right' % entry['id'])
        self.swipe(door)
        return entry

    def die_at_a_wrong_door(self, level):
        """A wrong door: the runner dies and the revive offer shows, the death reported for the level."""
        self.answer_wrong()
        self.wait_for_panel('Canvas/panelGameOver', seconds=5)
        self.expect_events([{'name': '自_排行_关卡死亡次数', 'param': '关卡', 'value': str(level)}])

    def revive_for_a_heart(self, hearts_left):
        """The offer's heart button: one heart spent, the level frozen while the runner comes back, then
        the continue panel's click lets it run on."""
        self.expect('Canvas/panelGameOver/btnResurgence', 'activeSelf', True)
        self.click('Canvas/panelGameOver/btnResurgence')
        self.expect_events([{'name': '自_数量_用心复活次数'}])
        self.expect_prefs(heart=hearts_left)
        self.expect('Canvas/panelGameOver/ImgHeart/Text', 'text', str(hearts_left))
        self.expect_state('timeScale', 0)
        self.wait_for_panel('Canvas/panelResurgence', seconds=6)
        self.expect_state('level.noResurrection', False)
        self.expect_state('timeScale', 0)
        self.click('Canvas/panelResurgence/btnResurgence')
        self.expect_state('timeScale', 1)

    def play_to_success(self, topics_at_most=200):
        """Answers every topic right until the success panel shows (closing the tutorial's hint)."""
        for _ in range(topics_at_most):
            if self.active('Canvas/panelSucceed'):
                return
            if self.active('Canvas/panelTiShi'):
                self.click('Canvas/panelTiShi/btnTiShi')
            self.answer_right()
        self.fail('the level never ended')


def run_journey(description, journey):
    """Runs journey(game) with the command line's options: exit 0 on a pass, 1 naming the failed step."""
    args = journey_args(description)
    game = Game(args)
    name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    try:
        journey(game)
    except JourneyFailed as failure:
        print('%s: FAILED at %s' % (name, failure), file=sys.stderr)
        print('last commands:', *list(game.history)[-10:], sep='\n  ', file=sys.stderr)
        print('game log:', *game.log_tail(), sep='\n  ', file=sys.stderr)
        print('data folder:', game.data_dir, file=sys.stderr)
        game.close()
        sys.exit(1)
    game.close()
    if game.own_data_dir:
        shutil.rmtree(game.data_dir, ignore_errors=True)
    print('%s: passed (%d commands, seed %s, dt %g)' % (name, game.commands, game.seed, game.dt))
