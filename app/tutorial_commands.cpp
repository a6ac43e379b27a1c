/*
 * Registers the script command that publishes a named notice on the default message broker: the
 * argument is checked when the command starts, the message goes out at its first poll.
 */
#include "app/tutorial_commands.h"

#include "engine/rx/message_broker.h"
#include "game/startup/message_faces.h"

namespace app {

void RegisterTutorialCommands(ScriptRunner& script) {
    script.Register("notice", [](const ScriptCommand& c) -> CommandStep {
        if (c.args.size() != 1 || c.args[0].empty()) throw ScriptError("usage: notice TEXT");
        const std::string text = c.args[0];
        return [text] {
            engine::rx::MessageBroker::Default().Publish(game::GuideCue::Base(text));
            return StepResult::Done();
        };
    });
}

}  // namespace app
