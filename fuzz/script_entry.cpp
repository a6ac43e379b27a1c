// The script parser of the end-to-end harness under fuzzing.
#include "fuzz/fuzz_entries.h"

#include <string>

#include "app/script_runner.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

int FeedScript(const std::uint8_t* data, std::size_t size) {
    // The program's command names; the harness's parser is what is read here, not the game.
    static const char* const kCommands[] = {
        "wait",
        "screenshot",
        "dump-state",
        "tap",
        "tap-at",
        "drag",
        "pinch",
        "wait-until",
        "expect-text",
        "advance-host-clock",
        "network",
        "ad-next",
        "finish-tutorial",
        "enter-level",
        "unlock-level",
        "leave-level",
        "notice",
        "quit",
    };
    app::ScriptRunner runner;
    for (const char* name : kCommands)
        runner.Register(name, [](const app::ScriptCommand& c) -> app::CommandStep {
            // Every argument read as the commands read numbers: a clear refusal or a value.
            for (const std::string& word : c.args) {
                try {
                    (void)app::ParseScriptNumber(word, "number", -1e6, 1e6);
                } catch (const app::ScriptError&) {
                }
                try {
                    (void)app::ParseScriptWholeNumber(word, "whole number", -1000000, 1000000);
                } catch (const app::ScriptError&) {
                }
            }
            return [] { return app::StepResult::Done(); };
        });
    std::string error;
    if (runner.Load(std::string(AsText(data, size)), "fuzz.script", &error))
        while (runner.Tick()) {
        }
    return 0;
}

}  // namespace fuzz
