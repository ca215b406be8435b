/*
 * Decodes a sound file through a reader picked by its extension and writes the PCM into device
 * buffers: once for data that fits the ring, or as a ring of chunks that is refilled while the
 * sound plays. OpenReader records the format and decides whether to stream. Load opens the reader
 * and creates the device buffer. Update and SetStreamState keep the stream's chunks queued, and
 * each chunk is first decoded into the shared scratch_ memory before WriteChunk sends it on. The
 * reader opened by Load must exist before any chunk is filled.
 */
#include "engine/sound/SoundBuffer.h"

#include <cstring>

#include "engine/kernel/FileError.h"
#include "engine/kernel/FileManager.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "engine/sound/SoundFileReaderEMP.h"
#include "engine/sound/SoundFileReaderOGG.h"
#include "engine/sound/SoundFileReaderWAV.h"

namespace Vantor {

namespace {

// Unsigned 8-bit PCM is centred on 128, while signed 16-bit silence is zero bytes.
constexpr std::uint8_t kSilence8Bit = 128;
constexpr std::uint8_t kSilence16Bit = 0;

}  // namespace

SoundBuffer::SoundBuffer(const std::wstring& file, std::uint8_t* scratch, bool resident)
    : scratch_(scratch), fileName_(ToLower(file)), resident_(resident) {}

SoundBuffer::~SoundBuffer() { delete reader_; }

void SoundBuffer::Update() {
    // Only a chunk for which FillChunk reports more to play goes back in the queue, so a
    // non-looping stream drains as its last chunks finish.
    if (!streamed_ || streamState_ != kPlaying) return;
    std::vector<std::uint32_t> played;
    UnqueueProcessedBuffers(&played);
    for (std::uint32_t index : played)
        if (FillChunk(index, kChunkSize)) QueueChunk(index);
}

void SoundBuffer::Release() {
    delete reader_;
    reader_ = nullptr;
}

void SoundBuffer::Load(const SoundBuffer* source) {
    OpenReader();
    // A stream cannot be resident.
    if (streamed_) resident_ = false;
    CreateDeviceBuffer(source);
    // Static data is decoded only while its device buffer is filled, which opens the
    // reader again; a decoder kept open until then holds its tables for nothing.
    if (!streamed_) reader_->Close();
    // A new stream, made without a source, starts stopped and not looping.
    if (streamed_ && source == nullptr) {
        looping_ = false;
        streamState_ = kStopped;
    }
}

SoundFileReader* SoundBuffer::MakeReader() const {
    // Every path returns a reader: an unknown extension is reported and, like an empty name, gets
    // the EMP reader.
    if (fileName_.empty()) return new SoundFileReaderEMP;
    const std::wstring extension = FileManager::GetExtension(fileName_);
    if (extension == L"wav") return new SoundFileReaderWAV(fileName_);
    if (extension == L"ogg") return new SoundFileReaderOGG(fileName_);
    MessageManager::Instance()->PrintError("Failed to load \"" + ToNarrow(fileName_) + "\" sound file - unknown type");
    return new SoundFileReaderEMP;
}

void SoundBuffer::OpenReader() {
    // Called again, it keeps the reader and the values read from it.
    if (reader_ != nullptr) return;
    try {
        reader_ = MakeReader();
    } catch (const FileError& error) {
        MessageManager::Instance()->PrintError(error.GetText());
        // A reader constructor that throws, such as the OGG reader refusing a file, leaves the
        // buffer with the EMP reader instead.
        reader_ = new SoundFileReaderEMP;
    }
    totalBytes_ = reader_->GetTotalBytes();
    sampleRate_ = reader_->GetSampleRate();
    bitsPerSample_ = reader_->GetBitsPerSample();
    channels_ = reader_->GetChannels();
    // Data exactly the ring's size is still loaded whole.
    streamed_ = totalBytes_ > kRingSize;
}

// Returns whether the chunk should be queued. For example, with bytes 4096 and a non-looping
// stream giving 1000 bytes and its end, the last 3096 bytes become silence and true is returned;
// the next call reads nothing at the end, so it returns false.
bool SoundBuffer::FillChunk(std::uint32_t index, std::uint32_t bytes) {
    if (bytes == 0) return false;
    std::uint32_t got = 0;
    bool end = false;
    reader_->Read(scratch_, bytes, got, end);
    if (streamed_ && looping_) {
        while (got < bytes) {
            reader_->Rewind();
            std::uint32_t more = 0;
            reader_->Read(scratch_ + got, bytes - got, more, end);
            // A read that gives nothing even after a rewind, as from an empty file, ends the loop
            // instead of spinning.
            if (more == 0) break;
            got += more;
        }
    }
    if (got < bytes) std::memset(scratch_ + got, bitsPerSample_ == 8 ? kSilence8Bit : kSilence16Bit, bytes - got);
    if (!WriteChunk(index, bytes)) return false;
    // Static data counts only when the whole chunk was read.
    if (!streamed_) return got == bytes;
    return looping_ || got > 0 || !end;
}

void SoundBuffer::SetStreamState(int state) {
    if (state == streamState_) return;
    if (state == kStopped) {
        UnqueueProcessedBuffers(nullptr);
    } else if (state == kPlaying && streamState_ == kStopped) {
        // Starting from stopped plays from the beginning with every chunk filled; any other change
        // only records the state.
        reader_->Rewind();
        for (std::uint32_t index = 0; index < kChunkCount; ++index)
            if (FillChunk(index, kChunkSize)) QueueChunk(index);
    }
    streamState_ = state;
}

}  // namespace Vantor
