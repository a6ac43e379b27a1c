#!/usr/bin/env bash
# Renders every sound of the game into content/sounds/ as OGG Vorbis, then measures them
# and writes content/sounds/manifest.json.
#
#   tools/sounds/make_sounds.sh            everything
#   tools/sounds/make_sounds.sh effects    effects only (music takes about 20 s more)
#
# Needs python3, sox and oggenc. Intermediate WAV files go to build/sounds/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$root/build/sounds"
out="$root/content/sounds"
mkdir -p "$work" "$out"
what="${1:-all}"

# Reverb for a loop: run it over two copies and keep the second, so the room's tail from
# the end of the loop is already sounding at its start.
loop_with_room() {
    local name="$1" reverb="$2"
    local dry="$work/${name}_dry.wav"
    local frames
    frames="$(sox --i -s "$dry")"
    sox "$dry" "$dry" "$work/${name}_twice.wav"
    sox "$work/${name}_twice.wav" "$work/${name}_wet.wav" reverb $reverb
    sox "$work/${name}_wet.wav" "$work/${name}.wav" trim "${frames}s" "${frames}s" gain -n -3
    oggenc -Q -s 1 -q 3 -o "$out/music_${name}.ogg" "$work/${name}.wav"
}

# Reverb for a one-shot: room for the tail, a short fade so it ends in silence.
one_shot() {
    local name="$1" reverb="$2" tail="$3"
    local dry="$work/fx/${name}.wav"
    # The fade runs in its own pass: after "gain -n" in the same chain sox misjudges the
    # length and cuts the sound in half.
    if [ "$reverb" = "none" ]; then
        sox "$dry" "$work/fx_${name}_room.wav" pad 0 "$tail" gain -n -3
    else
        sox "$dry" "$work/fx_${name}_room.wav" pad 0 "$tail" reverb $reverb gain -n -3
    fi
    sox "$work/fx_${name}_room.wav" "$work/fx_${name}.wav" fade t 0 -0 "$tail"
    oggenc -Q -s 1 -q 2 -o "$out/${name}.ogg" "$work/fx_${name}.wav"
}

if [ "$what" = "all" ] || [ "$what" = "music" ]; then
    python3 "$here/music.py" home "$work/home_dry.wav" &
    python3 "$here/music.py" level "$work/level_dry.wav" &
    wait
    # reverberance HF-damping room-scale stereo-depth pre-delay wet-gain
    loop_with_room home "55 45 85 100 24 -3"
    loop_with_room level "35 55 60 80 12 -6"
fi

if [ "$what" = "all" ] || [ "$what" = "effects" ]; then
    python3 "$here/effects.py" "$work/fx" >/dev/null
    one_shot right_tap       "40 50 60 100 8 -5"   0.5
    one_shot wrong_tap       "none"                0.05
    one_shot click           "none"                0.02
    one_shot reward          "45 50 70 100 10 -5"  0.6
    one_shot signin_claim    "50 50 75 100 10 -4"  0.7
    one_shot panel_open      "25 60 40 100 5 -8"   0.2
    one_shot panel_close     "25 60 40 100 5 -8"   0.2
    one_shot type_tick       "none"                0.02
    one_shot question_typing "15 60 30 100 0 -10"  0.15
    one_shot piece_collected "50 50 70 100 10 -4"  0.6
fi

python3 "$here/measure.py" "$out"

# Spectrograms to look at: harmonics should be clean lines, onsets soft, no clicks.
docs="$root/docs/art_ui"
mkdir -p "$docs"
if [ -f "$out/music_level.ogg" ]; then
    sox "$out/music_level.ogg" -n remix - trim 0 12 spectrogram -x 1000 -y 300 -z 80 \
        -t "music_level, first 12 s" -o "$docs/sound_music_level.png"
    sox "$out/music_home.ogg" -n remix - trim 24 16 spectrogram -x 1000 -y 300 -z 80 \
        -t "music_home, 24-40 s" -o "$docs/sound_music_home.png"
fi
for f in right_tap wrong_tap reward piece_collected; do
    sox "$out/$f.ogg" -n spectrogram -x 500 -y 240 -z 80 -t "$f" -o "$docs/sound_$f.png"
done
