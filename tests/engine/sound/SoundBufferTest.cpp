/*
 * Drives the engine's sound buffers against a test DirectSound device and mixer. Each test writes
 * a WAV or Ogg file into the data folder and builds a buffer through the fixture's Make with a
 * resident flag. It then checks the device memory, the reader chosen, the logged errors and the
 * mixed output. Failures are forced one call at a time through the platform seam, and each test
 * then checks the buffer's state and usually that a later Play recovers. Frame mixes the given
 * number of microseconds of output, and Errors returns the log lines recorded so far.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sound/SoundFileReaderEMP.h"
#include "engine/sound/SoundFileReaderOGG.h"
#include "engine/sound/SoundFileReaderWAV.h"
#include "tests/engine/sound/SoundBufferTestSupport.h"

namespace {

using Content::OggVorbisWriter;
using Content::WavWriter;
using soundtest::Bytes;
using Vantor::SoundBuffer;
using Vantor::SoundBuffer_DS7;

// Both formats use 22050 Hz, the output's rate; the second value is the channel count and the last
// the bits per sample.
const WavWriter::Format kMono8{1, 1, 22050, 8};
const WavWriter::Format kStereo16{1, 2, 22050, 16};
// The single line logged each time the device refuses to create or duplicate a buffer.
const char* const kOverflow = "Sound System: DirectSound buffers overflow";

class SoundBufferTest : public soundtest::SoundBufferTest {
protected:
    // A second of stereo noise at the output's own rate.
    Bytes WriteSecond(const std::string& name) {
        // 22050 frames × 2 channels × 2 bytes = 88200 bytes, one second; the returned PCM is what
        // the tests compare the mix against.
        const Bytes pcm = soundtest::NoiseBytes(22050 * 4, 3);
        WriteData(name, WavWriter::Write(kStereo16, pcm));
        return pcm;
    }
};

TEST_F(SoundBufferTest, DataUpToTheRingSizeIsStaticAndLongerDataIsStreamed) {
    // kRingSize bytes of 8-bit mono is the largest file kept whole; the one extra byte in longer
    // tips it into streaming.
    const Bytes full = soundtest::NoiseBytes(SoundBuffer::kRingSize);
    WriteData("audio/static.wav", WavWriter::Write(kMono8, full));
    Bytes longer = full;
    longer.push_back(7);
    WriteData("audio/stream.wav", WavWriter::Write(kMono8, longer));

    // A resident static buffer is filled at creation, so its device memory holds the PCM exactly.
    auto still = Make(L"audio\\static.wav", true);
    EXPECT_FALSE(still->IsStreamed());
    EXPECT_TRUE(still->IsResident());
    ASSERT_NE(still->GetSecondaryBuffer(), nullptr);
    EXPECT_EQ(DeviceBytes(still->GetSecondaryBuffer()), full);

    // A stream has no device buffer until Play, even when made resident, and it starts stopped and
    // not looping.
    auto stream = Make(L"audio\\stream.wav", true);
    EXPECT_TRUE(stream->IsStreamed());
    EXPECT_FALSE(stream->IsResident());
    EXPECT_EQ(stream->GetSecondaryBuffer(), nullptr);
    EXPECT_FALSE(stream->IsLooping());
    EXPECT_EQ(stream->GetStreamState(), SoundBuffer::kStopped);
    // Play creates the ring and fills it from the start of the file.
    stream->Play(false);
    ASSERT_NE(stream->GetSecondaryBuffer(), nullptr);
    // The ring holds the first 0x90000 bytes of the file.
    EXPECT_EQ(DeviceBytes(stream->GetSecondaryBuffer()), full);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SoundBufferTest, ReaderIsChosenByTheExtensionInAnyLetterCase) {
    // 4000 mono samples decode to 16-bit data, so the total is 4000 × 2 = 8000 bytes.
    WriteData("audio/tone.ogg", OggVorbisWriter::Encode(soundtest::Noise(4000), 1, 22050));
    WriteData("audio/tone.wav", WavWriter::Write(kMono8, Bytes(100, 1)));

    // The name is lowercased, as GetFileName shows, and the upper-case extension still selects the
    // Ogg reader.
    auto ogg = Make(L"Audio\\TONE.OGG", true);
    EXPECT_EQ(ogg->GetFileName(), L"audio\\tone.ogg");
    EXPECT_NE(dynamic_cast<const Vantor::SoundFileReaderOGG*>(ogg->GetReader()), nullptr);
    EXPECT_EQ(ogg->GetTotalBytes(), 8000u);
    auto wav = Make(L"audio\\Tone.Wav", true);
    EXPECT_NE(dynamic_cast<const Vantor::SoundFileReaderWAV*>(wav->GetReader()), nullptr);
    EXPECT_TRUE(Errors().empty());

    // An empty name gets the EMP reader without an error, unlike the unknown extension below.
    auto unnamed = Make(L"", true);
    EXPECT_NE(dynamic_cast<const Vantor::SoundFileReaderEMP*>(unnamed->GetReader()), nullptr);
    EXPECT_TRUE(Errors().empty());

    auto unknown = Make(L"audio\\tone.mp3", true);
    EXPECT_NE(dynamic_cast<const Vantor::SoundFileReaderEMP*>(unknown->GetReader()), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Failed to load \"audio\\tone.mp3\" sound file - unknown type"});
}

TEST_F(SoundBufferTest, MissingFileGivesOneErrorLineAndEightSilentBytes) {
    // Non-resident, but the fallback data is still made: 8 bytes of 8-bit mono at 22050 Hz. The
    // error shows the path actually opened, with the data folder in front.
    auto buffer = Make(L"audio\\missing.wav", false);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Failed to open \"data\\audio\\missing.wav\" file"});
    EXPECT_EQ(buffer->GetTotalBytes(), 8u);
    EXPECT_EQ(buffer->GetChannels(), 1u);
    EXPECT_EQ(buffer->GetBitsPerSample(), 8u);
    EXPECT_EQ(buffer->GetSampleRate(), 22050u);
    EXPECT_FALSE(buffer->IsStreamed());

    Mixed();
    buffer->Play(false);
    ASSERT_NE(buffer->GetSecondaryBuffer(), nullptr);
    // 128 is the midpoint of unsigned 8-bit PCM, so it mixes to zero-valued output samples.
    EXPECT_EQ(DeviceBytes(buffer->GetSecondaryBuffer()), Bytes(8, 128));
    const std::vector<std::int16_t> played = Frame(*buffer, 10000);
    EXPECT_TRUE(std::all_of(played.begin(), played.end(), [](std::int16_t sample) { return sample == 0; }));
    // Eight bytes last far less than 10000 µs, so the buffer has run out and stopped.
    EXPECT_FALSE(buffer->IsPlaying());
    // Playing the fallback adds no second error.
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(SoundBufferTest, StaticDataShorterThanItsHeaderSaysIsPaddedWithSilence) {
    const Bytes pcm = soundtest::NoiseBytes(400);
    Bytes file = WavWriter::Write(kStereo16, pcm);
    // 0x0320 = 800 in little-endian order, twice the 400 bytes really present.
    file[40] = 0x20;  // data chunk claims 800 bytes
    file[41] = 0x03;
    WriteData("audio/short.wav", file);
    auto buffer = Make(L"audio\\short.wav", true);
    // The short read is logged once; the buffer keeps the 400 bytes read and zero-fills the other
    // 400, zero being silence for 16-bit samples.
    EXPECT_EQ(Errors(), std::vector<std::string>{"\"audio\\short.wav\" sound file - incorrect format"});
    Bytes expected = pcm;
    expected.resize(800, 0);
    EXPECT_EQ(DeviceBytes(buffer->GetSecondaryBuffer()), expected);
}

TEST_F(SoundBufferTest, PlayPauseAndStopMoveThroughStaticData) {
    // The file has the output's rate and layout, so AsOutput's samples compare directly with the
    // mix.
    const std::vector<std::int16_t> data = AsOutput(WriteSecond("audio/second.wav"));
    auto buffer = Make(L"audio\\second.wav", true);
    Mixed();
    buffer->Play(false);
    EXPECT_TRUE(buffer->IsPlaying());
    // 250000 µs is a quarter second; two of them make the 11025 stereo frames checked below.
    std::vector<std::int16_t> heard = Frame(*buffer, 250000);
    buffer->Pause();
    EXPECT_FALSE(buffer->IsPlaying());
    // A paused buffer contributes only zeros and keeps its position.
    const std::vector<std::int16_t> paused = Frame(*buffer, 100000);
    EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](std::int16_t sample) { return sample == 0; }));
    buffer->Play(false);  // continues
    const std::vector<std::int16_t> resumed = Frame(*buffer, 250000);
    heard.insert(heard.end(), resumed.begin(), resumed.end());
    ASSERT_EQ(heard.size(), 11025u * 2);  // half a second of stereo frames
    // The resumed part follows right after the first, so the joined half second equals the start
    // of the file with no gap or repeat.
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), data.begin()));

    buffer->Stop();
    EXPECT_NE(buffer->GetSecondaryBuffer(), nullptr);  // resident: kept
    buffer->Play(false);  // from the start again
    const std::vector<std::int16_t> again = Frame(*buffer, 100000);
    // Matching data from its first sample shows that Stop rewound the position.
    EXPECT_TRUE(std::equal(again.begin(), again.end(), data.begin()));

    // A buffer that does not loop stops at its end.
    Frame(*buffer, 1000000);
    // A million µs exceeds the 0.9 s left in the one-second file.
    EXPECT_FALSE(buffer->IsPlaying());
}

TEST_F(SoundBufferTest, NonResidentBufferHoldsDeviceMemoryOnlyWhilePlaying) {
    WriteSecond("audio/second.wav");
    auto buffer = Make(L"audio\\second.wav", false);
    EXPECT_EQ(buffer->GetSecondaryBuffer(), nullptr);
    buffer->SetVolume(0.0f);  // kept for the device buffer made at Play
    Mixed();
    buffer->Play(false);
    ASSERT_NE(buffer->GetSecondaryBuffer(), nullptr);
    // All zeros: the volume set before the device buffer existed was applied to it.
    const std::vector<std::int16_t> heard = Frame(*buffer, 100000);
    EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](std::int16_t sample) { return sample == 0; }));
    buffer->Stop();
    // Stop releases a non-resident buffer's device memory, unlike the resident one in the test
    // above.
    EXPECT_EQ(buffer->GetSecondaryBuffer(), nullptr);
}

TEST_F(SoundBufferTest, DeviceThatCannotMakeABufferLeavesItSilentUntilTheNextPlay) {
    const std::vector<std::int16_t> data = AsOutput(WriteSecond("audio/second.wav"));
    auto buffer = Make(L"audio\\second.wav", false);
    // Only the next CreateSoundBuffer call fails, so the Play below is the only one affected.
    platform::seam::FailNextCalls("IDirectSound::CreateSoundBuffer", 1);
    buffer->Play(false);
    EXPECT_EQ(buffer->GetSecondaryBuffer(), nullptr);
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(Errors(), std::vector<std::string>{kOverflow});

    Mixed();
    // The second Play tries again, succeeds and plays the file from its start.
    buffer->Play(false);
    EXPECT_TRUE(buffer->IsPlaying());
    const std::vector<std::int16_t> heard = Frame(*buffer, 50000);
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), data.begin()));
}

TEST_F(SoundBufferTest, ResidentCopySharesTheDeviceMemoryOfItsSource) {
    WriteSecond("audio/second.wav");
    auto source = Make(L"audio\\second.wav", true);
    // The copy is made through DuplicateSoundBuffer: a separate interface on the same memory, so
    // the two pointers differ.
    SoundBuffer_DS7 copy(*source, scratch_.data());
    EXPECT_TRUE(copy.IsResident());
    EXPECT_EQ(copy.GetFileName(), L"audio\\second.wav");
    ASSERT_NE(copy.GetSecondaryBuffer(), nullptr);
    EXPECT_NE(copy.GetSecondaryBuffer(), source->GetSecondaryBuffer());

    // A change to the source's memory shows through the copy.
    void* region = nullptr;
    DWORD size = 0;
    // Lock gives a writable pointer into the source's memory; its first 4 bytes are overwritten
    // and then read back through the copy.
    ASSERT_EQ(source->GetSecondaryBuffer()->Lock(0, 4, &region, &size, nullptr, nullptr, 0), DS_OK);
    std::fill_n(static_cast<std::uint8_t*>(region), 4, 0x5A);
    source->GetSecondaryBuffer()->Unlock(region, size, nullptr, 0);
    const Bytes shared = DeviceBytes(copy.GetSecondaryBuffer());
    EXPECT_EQ(Bytes(shared.begin(), shared.begin() + 4), Bytes(4, 0x5A));

    platform::seam::FailNextCalls("IDirectSound::DuplicateSoundBuffer", 1);
    // With the duplicate refused, the copy has no device buffer and logs the overflow line.
    SoundBuffer_DS7 failed(*source, scratch_.data());
    EXPECT_EQ(failed.GetSecondaryBuffer(), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{kOverflow});
    EXPECT_FALSE(failed.IsPlaying());
    failed.Play(false);  // tries again, now with a buffer of its own
    EXPECT_TRUE(failed.IsPlaying());
}

// A static buffer's Ogg decoder lives only while the buffer is filled: a loaded buffer
// keeps none open, whatever made its device buffer or left it without one, and one
// played later still plays its whole file. A stream keeps decoding from its reader.
TEST_F(SoundBufferTest, StaticOggBufferKeepsNoDecoderOpenOnceLoaded) {
    WriteData("audio/tone.ogg", OggVorbisWriter::Encode(soundtest::Noise(4000), 1, 22050));
    // Every buffer checked with this was made from an .ogg file, so its reader is the Ogg reader
    // cast to.
    auto decoderOpen = [](const SoundBuffer& buffer) {
        return static_cast<const Vantor::SoundFileReaderOGG*>(buffer.GetReader())->IsOpen();
    };
    auto resident = Make(L"audio\\tone.ogg", true);
    auto nonResident = Make(L"audio\\tone.ogg", false);
    SoundBuffer_DS7 copy(*resident, scratch_.data());
    // withoutDevice gets no device buffer at creation, yet it must still close its decoder.
    platform::seam::FailNextCalls("IDirectSound::CreateSoundBuffer", 1);
    auto withoutDevice = Make(L"audio\\tone.ogg", true);
    EXPECT_EQ(Errors(), std::vector<std::string>{kOverflow});
    // Drops the overflow line, so the final Errors() check sees only what the stream logs.
    soundtest::SharedLog().ClearMessages();
    for (const SoundBuffer* buffer : std::initializer_list<const SoundBuffer*>{&*resident, &*nonResident, &copy,
                                                                               &*withoutDevice})
        EXPECT_FALSE(decoderOpen(*buffer));

    // Play creates the device buffer and fills it by reading the Ogg file again, after which the
    // decoder is closed once more.
    nonResident->Play(false);
    ASSERT_NE(nonResident->GetSecondaryBuffer(), nullptr);
    EXPECT_EQ(DeviceBytes(nonResident->GetSecondaryBuffer()), DeviceBytes(resident->GetSecondaryBuffer()));
    // 8000 bytes: the whole 4000-sample file, not just a part of it.
    EXPECT_EQ(DeviceBytes(resident->GetSecondaryBuffer()).size(), 8000u);
    EXPECT_FALSE(decoderOpen(*nonResident));

    // kRingSize/2 + 1 samples decode to kRingSize + 2 bytes, just over the ring, so this file is
    // streamed.
    WriteData("audio/long.ogg", OggVorbisWriter::Encode(soundtest::Noise(SoundBuffer::kRingSize / 2 + 1), 1, 22050));
    auto stream = Make(L"audio\\long.ogg", true);
    ASSERT_TRUE(stream->IsStreamed());
    EXPECT_TRUE(decoderOpen(*stream));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SoundBufferTest, LostStaticBufferIsRestoredAndFilledAgain) {
    const std::vector<std::int16_t> data = AsOutput(WriteSecond("audio/second.wav"));
    auto buffer = Make(L"audio\\second.wav", true);
    // Once the buffer is marked lost, Restore must bring it back and write the PCM again, which
    // the mix below checks.
    platform::seam::MarkSoundBufferLost(buffer->GetSecondaryBuffer());
    EXPECT_TRUE(buffer->IsLost());
    EXPECT_TRUE(buffer->Restore());
    EXPECT_FALSE(buffer->IsLost());
    ASSERT_NE(buffer->GetSecondaryBuffer(), nullptr);
    Mixed();
    buffer->Play(false);
    const std::vector<std::int16_t> heard = Frame(*buffer, 100000);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), data.begin()));

    platform::seam::MarkSoundBufferLost(buffer->GetSecondaryBuffer());
    // A refused restore leaves the buffer lost, and Restore returns false.
    platform::seam::FailNextCalls("IDirectSoundBuffer::Restore", 1);
    EXPECT_FALSE(buffer->Restore());
    EXPECT_TRUE(buffer->IsLost());

    auto idle = Make(L"audio\\second.wav", false);
    EXPECT_FALSE(idle->Restore());  // no device buffer to restore
}

TEST_F(SoundBufferTest, TempoScalesTheSampleRate) {
    WriteSecond("audio/second.wav");
    auto buffer = Make(L"audio\\second.wav", true);
    // The device frequency is the file's rate times the tempo: 22050 × 2 = 44100.
    buffer->SetTempo(2.0f);
    DWORD frequency = 0;
    ASSERT_EQ(buffer->GetSecondaryBuffer()->GetFrequency(&frequency), DS_OK);
    EXPECT_EQ(frequency, 44100u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SoundBufferTest, MonoBuffersGet3DPositionsWhile3DIsOn) {
    // Turns 3D sound on for the system this test builds.
    StartSystem(true);
    WriteData("audio/mono.wav", WavWriter::Write(kMono8, Bytes(1000, 100)));
    WriteSecond("audio/stereo.wav");
    auto mono = Make(L"audio\\mono.wav", true);
    auto stereo = Make(L"audio\\stereo.wav", true);
    // Only the mono buffer gets a 3D interface; the stereo one has none.
    ASSERT_NE(mono->Get3DBuffer(), nullptr);
    EXPECT_EQ(stereo->Get3DBuffer(), nullptr);

    mono->SetPosition(Vantor::Vector3(1, 2, 3));
    stereo->SetPosition(Vantor::Vector3(1, 2, 3));  // nothing to set
    // SetPosition only records the position, and the device sees it at the next system Refresh, so
    // y is still 0 here.
    EXPECT_EQ(platform::seam::Applied3DBufferSettings(mono->Get3DBuffer()).position.y, 0.0f);
    system_->Refresh();
    EXPECT_EQ(platform::seam::Applied3DBufferSettings(mono->Get3DBuffer()).position.y, 2.0f);

    // With the 3D interface refused, the buffer is still made and plays flat, and one error is
    // logged.
    platform::seam::FailNextCalls("IDirectSoundBuffer::QueryInterface", 1);
    auto flat = Make(L"audio\\mono.wav", true);
    EXPECT_EQ(flat->Get3DBuffer(), nullptr);
    EXPECT_NE(flat->GetSecondaryBuffer(), nullptr);
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Sound System: Failed to get the 3D buffer from the secondary buffer"});
}

}  // namespace
