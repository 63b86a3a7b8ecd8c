// The page's side of the game's sound: browsers start an audio context only after a user gesture, and
// touchstart is not one (touchend, click and keydown are), while Emscripten's OpenAL tries its one
// resume on the first touchstart. The game resumes its contexts itself on every such gesture while
// they are suspended, reports each change of their state, and holds them while the tab is hidden.
mergeInto(LibraryManager.library, {
  $quizrunSound: {
    hidden: false,
    contexts: function() {
      var out = [];
      for (var id in AL.contexts) out.push(AL.contexts[id].audioCtx);
      return out;
    },
  },

  quizrun_sound_watch__deps: ['$AL', '$quizrunSound', '$getWasmTableEntry'],
  quizrun_sound_watch: function(onState) {
    var codes = {suspended: 0, running: 1, closed: 2};
    var report = function(ac) {
      var code = ac.state in codes ? codes[ac.state] : 3;
      getWasmTableEntry(onState)(code);
    };
    quizrunSound.contexts().forEach(function(ac) {
      ac.addEventListener('statechange', function() { report(ac); });
      report(ac);
    });
    var resume = function() {
      if (quizrunSound.hidden) return;
      quizrunSound.contexts().forEach(function(ac) {
        if (ac.state === 'suspended') ac.resume().catch(function() {});
      });
    };
    ['touchend', 'click', 'keydown'].forEach(function(name) { window.addEventListener(name, resume, true); });
  },

  quizrun_sound_hold__deps: ['$quizrunSound'],
  quizrun_sound_hold: function(hold) {
    quizrunSound.hidden = !!hold;
    quizrunSound.contexts().forEach(function(ac) {
      if (hold && ac.state === 'running') ac.suspend();
      // Back from hidden: running again only where a gesture had started it (navigator.userActivation
      // remembers one); otherwise the next gesture does.
      if (!hold && ac.state === 'suspended' && (!navigator.userActivation || navigator.userActivation.hasBeenActive))
        ac.resume().catch(function() {});
    });
  },
});
