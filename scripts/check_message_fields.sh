#!/bin/sh
# Fails when code reads or writes an EventMessage's payload fields (passingBool,
# passingString, passingObject, passingEntity) anywhere but in the message's own files
# (game/startup/event_message.*) and its typed faces (game/startup/message_faces.*).
# What each field means for each kind of message is written once, in the faces; a
# publisher or receiver uses a face (PanelRequest::Open, StepClick::Read...).
#
#   scripts/check_message_fields.sh [SOURCE_ROOT]
#
# Tests may build and read raw messages (the tutorial's trigger tests need them).
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

pattern='(\.|->)[[:space:]]*passing(Bool|String|Object|Entity)\b|\bPassing(As|GameObject)\b'

found=$(find engine game app tools -type f \( -name '*.cpp' -o -name '*.h' \) \
          ! -path 'game/startup/event_message.*' ! -path 'game/startup/message_faces.*' -print 2>/dev/null |
        sort | xargs -r grep -nE "$pattern" || true)
if [ -n "$found" ]; then
    echo "an EventMessage field is used raw outside game/startup/message_faces.h (use a message face):"
    echo "$found"
    exit 1
fi
echo "every EventMessage field is read and written through the message faces"
