// Decoding each file format the game ships, found from content, and failing
// cleanly on broken files.
#include <gtest/gtest.h>

#include "audio_decoder.h"
#include "audio_test_support.h"

using engine::audio::AudioDecoder;
using engine::audio::PcmBuffer;
using namespace audio_test;

namespace {

// Decodes fixture files to interleaved stereo floats at the mixer's rate and checks the sound by
// measuring it: length, level, and the amplitude of a known tone. Most of the work goes through
// decodeAll, which opens and reads a whole file; two tests drive open, read and rewind themselves
// and demand bit-equal samples. The last tests feed a false length and broken files, where the
// decoder must give the real sound or a reason. Each test makes its own decoder, so no order
// between them matters. DecodeCase is one file with the tone expected in it.
struct DecodeCase {
    const char* file;
    double hz;       // the tone in it
    double seconds;  // its length
};

// GoogleTest finds this by argument type and uses it to show a failing parameter as its file name
// instead of raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.file; }

// Picks one side out of the interleaved samples, 0 for left and 1 for right: frame 3 of the right
// side is sample 7.
std::vector<float> channel(const PcmBuffer& pcm, int which) {
    std::vector<float> out(pcm.frames());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = pcm.samples[2 * i + which];
    return out;
}

class DecodeEachFormat : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeEachFormat, GivesTheToneAtTheMixerRateOnBothSides) {
    const DecodeCase& c = GetParam();
    AudioDecoder decoder(kRate);
    PcmBuffer pcm;
    ASSERT_TRUE(decoder.decodeAll(fixture(c.file), pcm)) << decoder.error();
    // Length at 44.1 kHz whatever the file's own rate; lossy codecs may pad a little.
    EXPECT_NEAR(double(pcm.frames()) / kRate, c.seconds, 0.06) << c.file;
    for (int side = 0; side < 2; ++side) {
        std::vector<float> x = channel(pcm, side);
        std::size_t mid = x.size() / 2;
        // The window is a fifth of a second around the middle, away from any codec padding at the
        // ends. For a one-second clip it covers frames 17640 to 26460, which holds whole cycles of
        // the tones used (88 at 440 Hz), so the amplitude reads true.
        std::size_t span = kRate / 10;
        EXPECT_NEAR(toneAmplitude(x, mid - span, mid + span, c.hz), 0.5, 0.03) << c.file << " side " << side;
        // Nothing at an unrelated pitch.
        EXPECT_LT(toneAmplitude(x, mid - span, mid + span, c.hz * 1.37), 0.01) << c.file;
    }
}

// In the last three rows the extension belongs to one format and the expected tone to another, so
// trusting the name would fail them.
INSTANTIATE_TEST_SUITE_P(Formats, DecodeEachFormat,
                         ::testing::Values(DecodeCase{"tone_440.wav", 440, 1.0},   // mono 44.1 kHz PCM
                                           DecodeCase{"tone_660.mp3", 660, 1.0},   // stereo 48 kHz MP3
                                           DecodeCase{"tone_880.m4a", 880, 1.0},   // mono 22.05 kHz AAC
                                           DecodeCase{"mp3_named.wav", 660, 1.0},  // names that lie
                                           DecodeCase{"m4a_named.mp3", 880, 1.0},
                                           DecodeCase{"wav_named.m4a", 440, 1.0}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // tone_440.wav becomes tone_440_wav.
                             std::string n = info.param.file;
                             for (char& ch : n)
                                 if (ch == '.') ch = '_';
                             return n;
                         });

TEST(AudioDecoder, MonoPcmGoesToBothSidesAtFullLevelUnchanged) {
    AudioDecoder decoder(kRate);
    PcmBuffer pcm;
    ASSERT_TRUE(decoder.decodeAll(fixture("tone_440.wav"), pcm)) << decoder.error();
    ASSERT_EQ(pcm.frames(), std::size_t(kRate));  // same rate: not one frame more or less
    float top = 0;
    for (std::size_t i = 0; i < pcm.frames(); ++i) {
        ASSERT_EQ(pcm.samples[2 * i], pcm.samples[2 * i + 1]) << "frame " << i;
        top = std::max(top, pcm.samples[2 * i]);
    }
    EXPECT_NEAR(top, 0.5f, 0.001f);
}

// Speech has no single pitch to look for, so length and overall level stand in for the tone check.
TEST(AudioDecoder, SpokenClipDecodes) {
    AudioDecoder decoder(kRate);
    PcmBuffer pcm;
    ASSERT_TRUE(decoder.decodeAll(fixture("voice.m4a"), pcm)) << decoder.error();
    std::vector<float> left = channel(pcm, 0);
    EXPECT_GT(double(pcm.frames()) / kRate, 0.4);
    EXPECT_GT(rms(left, 0, left.size()), 0.02);
}

TEST(AudioDecoder, ReadingInPiecesGivesTheSameSamplesAsAWholeDecode) {
    AudioDecoder whole(kRate);
    PcmBuffer reference;
    ASSERT_TRUE(whole.decodeAll(fixture("sweep.mp3"), reference));

    AudioDecoder pieces(kRate);
    ASSERT_TRUE(pieces.open(fixture("sweep.mp3"))) << pieces.error();
    std::vector<float> got;
    std::vector<float> buffer(2 * 1000);
    // The sizes are uneven so that reads end at many different places inside the decoder's own
    // blocks. None may exceed 1000 frames, which is what the buffer holds.
    std::size_t sizes[] = {1, 7, 1000, 333, 64};
    for (int i = 0;; ++i) {
        std::size_t n = pieces.read(buffer.data(), sizes[i % 5]);
        if (n == 0) break;
        // read counts frames, and a frame is two floats; only the part filled by this call is
        // kept.
        got.insert(got.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(2 * n));
    }
    EXPECT_TRUE(pieces.atEnd());
    EXPECT_EQ(got, reference.samples);
}

TEST(AudioDecoder, RewindStartsAgainFromTheFirstSample) {
    AudioDecoder decoder(kRate);
    ASSERT_TRUE(decoder.open(fixture("tone_660.mp3")));
    std::vector<float> first(2 * 4096), again(2 * 4096), skip(2 * 10000);
    ASSERT_EQ(decoder.read(first.data(), 4096), 4096u);
    // Moves on to frame 14096, so that rewind has real progress to undo. MP3 frames depend on the
    // ones before them, so leftover codec state would show up as different first samples.
    decoder.read(skip.data(), 10000);
    ASSERT_TRUE(decoder.rewind()) << decoder.error();
    ASSERT_EQ(decoder.read(again.data(), 4096), 4096u);
    EXPECT_EQ(first, again);
}

// The fixture's AAC with its movie header claiming a length of 136 years
// (version 0 "mvhd": a time scale of 1 and a duration of 2^32 - 16).
std::string withHugeDeclaredLength(const testing_support::ScratchDir& dir) {
    std::string bytes = testing_support::readAll(fixture("tone_880.m4a"));
    const std::size_t box = bytes.find("mvhd");
    // The version byte follows the four letters of the box type. Version 1 has wider time fields,
    // which would move the offsets used below, so the caller gets an empty path instead.
    if (box == std::string::npos || bytes[box + 4] != 0) return {};
    const unsigned char scale[4] = {0, 0, 0, 1}, length[4] = {0xff, 0xff, 0xff, 0xf0};
    // Both numbers are big-endian and replaced byte for byte, so the file keeps its size and the
    // positions stored in it stay right.
    bytes.replace(box + 16, 4, reinterpret_cast<const char*>(scale), 4);
    bytes.replace(box + 20, 4, reinterpret_cast<const char*>(length), 4);
    return dir.write("liar.m4a", bytes);
}

// Space reserved from the claimed length would be about 1.5 petabytes: 4294967280 seconds at 44100
// frames of 8 bytes. The decode can succeed only if memory follows the samples actually read.
TEST(AudioDecoder, ALengthTheHeaderMakesUpDoesNotDecideTheMemoryTaken) {
    testing_support::ScratchDir dir;
    const std::string liar = withHugeDeclaredLength(dir);
    ASSERT_FALSE(liar.empty()) << "the fixture has no version 0 movie header";
    AudioDecoder decoder(kRate);
    PcmBuffer pcm;
    ASSERT_TRUE(decoder.decodeAll(liar, pcm)) << decoder.error();
    EXPECT_NEAR(double(pcm.frames()) / kRate, 1.0, 0.06);  // the sound that is really there
}

class DecodeBrokenFile : public ::testing::TestWithParam<const char*> {};

// The same decoder and buffer are used again after the failure, so a failed decode must leave
// neither partial samples nor a state that blocks the next file.
TEST_P(DecodeBrokenFile, FailsWithAReasonAndNoSound) {
    AudioDecoder decoder(kRate);
    PcmBuffer pcm;
    EXPECT_FALSE(decoder.decodeAll(fixture(GetParam()), pcm));
    EXPECT_FALSE(decoder.error().empty());
    EXPECT_EQ(pcm.frames(), 0u);
    // Still usable afterwards.
    EXPECT_TRUE(decoder.decodeAll(fixture("tone_440.wav"), pcm)) << decoder.error();
}

// No name function is given, so these cases are numbered by position and reordering the list
// renames them.
INSTANTIATE_TEST_SUITE_P(Files, DecodeBrokenFile,
                         ::testing::Values("not_audio.mp3", "empty.wav", "truncated.m4a", "no_such_file.wav"));

}  // namespace
