#!/usr/bin/env bash
# Writes the sound fixtures of the audio tests into the folder given: tones in
# each format the game ships (.wav, .mp3, .m4a) at different rates and channel
# counts, a spoken clip, a sweep to use as music, and broken files.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

synth() {  # synth FILE RATE CHANNELS SECONDS SYNTH-ARGS... (no dither: repeatable)
  local file=$1 rate=$2 channels=$3 seconds=$4
  shift 4
  sox -D -n -r "$rate" -c "$channels" -b 16 "$file" synth "$seconds" "$@"
}
encode() {  # encode IN OUT CODEC-ARGS...
  local in=$1 outfile=$2
  shift 2
  ffmpeg -nostdin -hide_banner -loglevel error -y -i "$in" "$@" "$outfile"
}

# Tones: 0.5 amplitude, a whole number of cycles so that they loop cleanly.
synth tone_440.wav 44100 1 1.0 sine 440 vol 0.5
synth beep_1000.wav 44100 1 0.2 sine 1000 vol 0.5
synth loud_440.wav 44100 1 1.0 sine 440 vol 0.9
synth "$tmp/660.wav" 48000 2 1.0 sine 660 vol 0.5
encode "$tmp/660.wav" tone_660.mp3 -c:a libmp3lame -b:a 160k
synth "$tmp/880.wav" 22050 1 1.0 sine 880 vol 0.5
encode "$tmp/880.wav" tone_880.m4a -c:a aac -b:a 96k

# Music: a rising sweep, so that every moment of it sounds different.
synth "$tmp/sweep.wav" 44100 2 3.0 sine 200-2000 vol 0.5
encode "$tmp/sweep.wav" sweep.mp3 -c:a libmp3lame -b:a 192k

# A spoken line, as the game's voice clips are made.
echo "Shower please" > "$tmp/voice.txt"
text2wave -eval "(voice_cmu_us_slt_arctic_hts)" "$tmp/voice.txt" -o "$tmp/voice.wav"
encode "$tmp/voice.wav" voice.m4a -c:a aac -b:a 64k

# The format comes from the content, not the name.
cp tone_660.mp3 mp3_named.wav
cp tone_880.m4a m4a_named.mp3
cp tone_440.wav wav_named.m4a

# Broken files.
printf 'this is not a sound file, only words\n%.0s' {1..40} > not_audio.mp3
: > empty.wav
head -c 3000 tone_880.m4a > truncated.m4a  # the index sits at the end, so it is lost
