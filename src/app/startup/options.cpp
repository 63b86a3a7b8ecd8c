#include "app/startup/options.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include "platform/services/firebase_app.h"

namespace App {

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"quizrun: a quiz-runner game. Swipe through the door that answers the topic."};
    cli.add_flag("--headless", o.headless, "Run without a window (tests, bots); steered by the driver");
    cli.add_flag("--driver", o.driver, "Read driver commands, one JSON object per line, from standard input");
    cli.add_option("--script", o.script, "Run a file of driver commands; exit 1 if any answer was ok:false")
        ->check(CLI::ExistingFile);
    CLI::Option* dataDir =
        cli.add_option("--data-dir", o.dataDir, "Where progress and analytics are kept (default $XDG_DATA_HOME/quizrun)");
    cli.add_option("--assets", o.assets, "The assets folder (default: next to the program, or the checkout's)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--seed", o.seed, "Random seed (headless default 0)");
    cli.add_option("--lang", o.lang, "Device language: a name (English) or a locale (zh_CN)");
    cli.add_option("--dt", o.dt, "Seconds per frame of a headless run")->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--firebase", o.firebase, "Status that Firebase's dependency check reports")
        ->check(CLI::IsMember(Platform::Services::FirebaseApp::StatusNames()));
    cli.add_option("--ad-network", o.adNetwork, "Ad network the game asks (pangolin, the one in use, or admob)")
        ->check(CLI::IsMember({"pangolin", "admob"}));
    cli.add_option("--ad-fill", o.adFill, "Whether the simulated ad networks fill requests (always or never)")
        ->check(CLI::IsMember({"always", "never"}));
    cli.add_flag("--dev-tools", o.devTools, "Designer tools in the running game");
    // A missing font falls back to the fixed metric with one line; a folder is a mistake of the command.
    const CLI::Validator notAFolder([](std::string& v) { return CLI::ExistingDirectory(v).empty() ? v + " is a folder, not a font file" : ""; }, "FILE");
    cli.add_option("--font", o.font, "The font file for labels (default: Noto Sans CJK SC, face 2 of its collection)")->check(notAFolder);
    std::string size;
    cli.add_option("--size", size, "The window's play area, WxH (default 540x960); kept at 9:16 when resized");
    cli.add_flag("--window-input", o.windowInput, "With --driver or --script in a window: the window's mouse and keys play too");
    CLI::App* lint = cli.add_subcommand("lint", "Check the content files and string tables; exit 1 on any problem");
    lint->add_option("--assets", o.assets, "The assets folder to check (default: the game's)")
        ->check(CLI::ExistingDirectory);
    lint->add_option("--guide", o.guide, "The content guide with the facts and plain forms (default: docs/content.md beside the assets folder)");
    CLI::App* texts = cli.add_subcommand("texts", "List every text the game can draw, one JSON line each; with --font, "
                                                  "check that the font has all their characters (exit 1 naming any missing)");
    texts->add_option("--assets", o.assets, "The assets folder (default: the game's)")->check(CLI::ExistingDirectory);
    texts->add_option("--lang", o.lang, "The language the scenes' labels are built in (a name or a locale)");
    texts->add_option("--font", o.font, "A font file (face 0) to check instead of listing")->check(notAFolder);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;  // --help answers 0; a bad command line is a usage error
    }
    o.lint = lint->parsed();
    o.texts = texts->parsed();
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0, rest = 0;
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 90 ||
            h < 160 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "quizrun: --size takes WxH, from 90x160 to 8192x8192 (got %s)\n", size.c_str());
            return 2;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    // An empty folder name is a mistake (an unset variable in a script), never the default folder: a
    // test's run would play on the player's own progress.
    if (dataDir->count() > 0 && o.dataDir.empty()) {
        std::fprintf(stderr, "quizrun: --data-dir needs a folder; it was given an empty name\n");
        return 2;
    }
    if (!o.script.empty() && o.driver) {
        std::fprintf(stderr, "quizrun: --script and --driver exclude each other\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace App
