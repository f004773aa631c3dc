/*
 * Parses the command line and turns it into one outcome, returned as the process exit code.
 * Requests that only print something are answered first, then the text subcommands run, and the
 * demo or the game starts only when none of these applied. Refused command lines end with 2 and a
 * message on stderr, while printed answers go to stdout and end with 0.
 */
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/BalanceCommand.h"
#include "app/CommandLine.h"
#include "app/SaveCommand.h"
#include "app/demo/DemoApp.h"
#include "app/game/GameApp.h"
#include "app/open/PanelOpeners.h"
#include "core/BuildInfo.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"

#if defined(__ANDROID__) || defined(__APPLE__)
// On phones SDL starts the app and calls the game's main as SDL_main.
#include <SDL_main.h>
#endif

int main(int argc, char** argv) {
    using namespace qs::app;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quarry-siege: %s\n", parsed.error.c_str());
        return 2;
    }
    // Refers into parsed, which lives until main returns, so the options stay valid for the whole
    // run.
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("quarry-siege %s\n", qs::GameVersion());
        return 0;
    }
    if (options.subcommand == "balance") {
        return RunBalanceCommand(options.subcommandArgs, std::cout, std::cerr);
    }
    if (options.subcommand == "save") {
        // The command's own output is the point; diagnostics stay out of it.
        engine::Log::SetStderrEnabled(false);
        // value_or evaluates its argument first, so Default() runs even when a data directory was
        // given.
        return qs::app::RunSaveCommand(options.subcommandArgs, options.dataDir.value_or(engine::DataFolder::Default()),
                                       std::cout, std::cerr);
    }
    // The balance and save commands have returned by now, so a name left here has no branch to run
    // it.
    if (!options.subcommand.empty()) {
        std::fprintf(stderr, "quarry-siege: '%s' is not available in this build yet\n", options.subcommand.c_str());
        return 2;
    }
    if (options.openPanel) {
        if (*options.openPanel == "list") {
            // The texts are string_views, which need not end in a zero, hence the explicit
            // lengths. Names are padded to 16 columns so the descriptions line up.
            for (const PanelOpener& opener : PanelOpeners())
                std::printf("%-16.*s %.*s\n", static_cast<int>(opener.name.size()), opener.name.data(),
                            static_cast<int>(opener.what.size()), opener.what.data());
            return 0;
        }
        // Checked before anything starts, so a mistyped screen name ends with 2 instead of
        // launching.
        if (!FindPanelOpener(*options.openPanel)) {
            std::fprintf(stderr, "quarry-siege: --open: no screen '%s' (--open list names them)\n",
                         options.openPanel->c_str());
            return 2;
        }
    }
    if (options.demo) return RunDemo(options);
    return RunGame(options);
}
