#!/bin/sh
# The check that no code uses an EventMessage's payload fields raw must catch reads and
# writes through a value, a reference or a pointer, and must pass code that goes
# through the message faces (and the faces themselves).
set -u
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/engine" "$scratch/game/startup" "$scratch/game/level_ui" "$scratch/app" "$scratch/tools"

status=0
caught() {
    printf '%s\n' "$1" > "$scratch/game/level_ui/probe.cpp"
    if sh "$check" "$scratch" > /dev/null; then
        echo "not caught: $1"
        status=1
    fi
}
caught 'if (m.passingBool) ClosePanel();'
caught 'm.passingString = "LevelFinishPanel";'
caught 'auto* o = std::any_cast<Ref<GameObject>>(&message->passingObject);'
caught 'if (m. passingEntity != self) return;'
caught 'auto info = m.PassingAs<LevelSelectionInfo>();'

printf '%s\n' 'broker.Publish(PanelRequest::Open(PanelType::LevelFinishedPanel, "LevelFinishPanel"));' \
    'if (auto click = StepClick::Read(m)) OnClickStep(*click);' \
    'r.Optional("passingString", trigger.word);  // the content field keeps its name' \
    > "$scratch/game/level_ui/probe.cpp"
printf '%s\n' 'm.passingBool = true;' > "$scratch/game/startup/message_faces.cpp"
printf '%s\n' 'bool passingBool = false;' > "$scratch/game/startup/event_message.h"
if ! sh "$check" "$scratch" > /dev/null; then
    echo "code that uses only the message faces is refused"
    status=1
fi
exit $status
