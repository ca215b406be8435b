/*
 * Reads and writes text through a 1024-byte buffer over a FileBinary that the object owns. Reading
 * refills the buffer in whole blocks in ReadByte, decodes characters in ReadChar and splits lines
 * in ReadRawLine. ReadRawLine keeps the character that ended a line pending, so the next call can
 * skip the line break. The two ReadLine overloads convert between bytes and wide characters when
 * the encoding differs from the string type. Writing encodes through WriteChar into the same
 * buffer, which Flush, Close and FlushToDisk hand to the stream.
 */
#include "engine/kernel/FileTextual.h"

#include <type_traits>

#include "engine/kernel/Error.h"
#include "engine/kernel/FileBinary.h"
#include "engine/kernel/FileError.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "platform/Crt.h"

namespace Vantor {

namespace {

constexpr std::uint16_t kCR = 13;
constexpr std::uint16_t kLF = 10;
constexpr std::uint16_t kByteOrderMark = 0xFEFF;
constexpr std::uint16_t kReplacementCharacter = 0xFFFD;

}  // namespace

FileTextual::FileTextual(const std::wstring& path, int mode, TextEncoding encoding)
    : FileTextual(new FileBinary(path, mode == kWrite ? 1 : 0), mode, encoding) {}

FileTextual::FileTextual(FileBinary* stream, int mode, TextEncoding encoding)
    : mode_(mode), encoding_(encoding), stream_(stream) {
    // If Initialize throws, the object is never built and no destructor runs, so the stream taken
    // over is deleted here instead.
    try {
        Initialize();
    } catch (...) {
        delete stream_;
        throw;
    }
}

FileTextual::~FileTextual() {
    try {
        Close();
    } catch (const Error& error) {
        if (MessageManager* log = MessageManager::Instance()) log->PrintError(error.GetText());
    }
}

void FileTextual::Close() {
    if (stream_ == nullptr) return;
    // The stream is deleted and cleared even when the last flush throws, so the destructor that
    // follows does not write again.
    try {
        if (mode_ == kWrite) Flush();
    } catch (...) {
        delete stream_;
        stream_ = nullptr;
        throw;
    }
    delete stream_;
    stream_ = nullptr;
}

void FileTextual::FlushToDisk() {
    Flush();
    Stream().Flush();
}

FileBinary& FileTextual::Stream() const {
    if (stream_ == nullptr) throw FileError("Failed to use a text file after it was closed");
    return *stream_;
}

void FileTextual::Initialize() {
    replacement_ = '?';
    // When reading, bufferIndex_ is the last byte handed out and bufferCount_ the bytes in the
    // block; when writing, bufferIndex_ is the last byte filled, and -1 means the buffer is empty.
    buffer_.assign(kBufferSize, 0);
    bufferIndex_ = -1;
    bufferCount_ = 0;
    atStart_ = true;
    endOfFile_ = false;
    pending_ = false;

    if (mode_ == kWrite) {
        if (encoding_ == TextEncoding::Utf16BigEndian || encoding_ == TextEncoding::Utf16LittleEndian)
            WriteChar(kByteOrderMark);
        else if (encoding_ == TextEncoding::Utf8)
            WriteBytes("\xEF\xBB\xBF");
        return;
    }

    const std::uint16_t first = ReadByte();
    const std::uint16_t second = ReadByte();
    if (first == 0xFF && second == 0xFE) {
        encoding_ = TextEncoding::Utf16LittleEndian;
    } else if (first == 0xFE && second == 0xFF) {
        encoding_ = TextEncoding::Utf16BigEndian;
    } else if (first == 0xEF && second == 0xBB && ReadByte() == 0xBF) {
        encoding_ = TextEncoding::Utf8;
    } else {
        encoding_ = TextEncoding::EightBit;
        // For 8-bit text the bytes just read are not a mark and must be read again as text; Rewind
        // also clears the end flag that a file shorter than two bytes set.
        Rewind();
    }
}

void FileTextual::Rewind() {
    Stream().Seek(0, 0);
    pending_ = false;
    bufferIndex_ = -1;
    atStart_ = true;
    endOfFile_ = false;
}

std::uint16_t FileTextual::ReadByte() {
    // A pending character stands for bytes already taken from the buffer; in byte mode it holds a
    // single byte, so its low byte is returned.
    if (pending_) {
        pending_ = false;
        return pendingChar_ & 0xFF;
    }
    // A refill happens before the first read and after the last slot of a full block. For example,
    // with 1500 bytes the first block gives 1024, the refill gives 476, and the index then
    // reaching 476 ends the file.
    if (bufferIndex_ == -1 || bufferIndex_ == kBufferSize - 1) {
        std::uint32_t got = 0;
        Stream().Read(buffer_.data(), 1, kBufferSize, &got);
        bufferCount_ = static_cast<int>(got);
        if (got == 0) {
            endOfFile_ = true;
            return 0;
        }
        bufferIndex_ = 0;
    } else if (++bufferIndex_ >= bufferCount_) {
        endOfFile_ = true;
        return 0;
    }
    return buffer_[static_cast<std::size_t>(bufferIndex_)];
}

std::uint16_t FileTextual::ReadChar() {
    if (pending_) {
        pending_ = false;
        return pendingChar_;
    }
    switch (encoding_) {
        case TextEncoding::Utf16BigEndian: {
            const std::uint16_t high = ReadByte();
            return static_cast<std::uint16_t>(high << 8 | ReadByte());
        }
        case TextEncoding::Utf16LittleEndian: {
            const std::uint16_t low = ReadByte();
            return static_cast<std::uint16_t>(low | ReadByte() << 8);
        }
        default: {
            const std::uint16_t first = ReadByte();
            // The count of leading one bits gives the sequence length: 0 is ASCII, and 2 and 3
            // take one and two continuation bytes. For example, C3 A9 gives (0x03 << 6) | 0x29 =
            // 0xE9.
            int leadingOnes = 0;
            while (leadingOnes < 8 && (first & (0x80 >> leadingOnes))) ++leadingOnes;
            if (leadingOnes == 0) return first;
            if (leadingOnes == 2) return static_cast<std::uint16_t>((first & 0x1F) << 6 | (ReadByte() & 0x3F));
            if (leadingOnes == 3) {
                const std::uint16_t second = ReadByte();
                return static_cast<std::uint16_t>((first & 0x0F) << 12 | (second & 0x3F) << 6 | (ReadByte() & 0x3F));
            }
            // A lone continuation byte (one leading one) or a four-byte start gives U+FFFD, and
            // each continuation byte after a four-byte start gives it again.
            return kReplacementCharacter;
        }
    }
}

void FileTextual::WriteByte(std::uint8_t byte) {
    if (bufferIndex_ + 1 >= kBufferSize) Flush();
    buffer_[static_cast<std::size_t>(++bufferIndex_)] = byte;
}

void FileTextual::Flush() {
    if (bufferIndex_ >= 0) {
        const std::uint32_t count = static_cast<std::uint32_t>(bufferIndex_ + 1);
        // The index is reset before writing, so bytes whose write failed are dropped instead of
        // being written twice on a later Flush.
        bufferIndex_ = -1;
        Stream().Write(buffer_.data(), 1, count);
    }
}

void FileTextual::WriteChar(std::uint16_t character) {
    switch (encoding_) {
        case TextEncoding::Utf16BigEndian:
            WriteByte(static_cast<std::uint8_t>(character >> 8));
            WriteByte(static_cast<std::uint8_t>(character));
            break;
        case TextEncoding::Utf16LittleEndian:
            WriteByte(static_cast<std::uint8_t>(character));
            WriteByte(static_cast<std::uint8_t>(character >> 8));
            break;
        default:
            // Characters are 16-bit units, so at most three bytes are written; for example, U+20AC
            // gives E2 82 AC.
            if (character <= 0x7F) {
                WriteByte(static_cast<std::uint8_t>(character));
            } else if (character <= 0x7FF) {
                WriteByte(static_cast<std::uint8_t>(0xC0 | character >> 6));
                WriteByte(static_cast<std::uint8_t>(0x80 | (character & 0x3F)));
            } else {
                WriteByte(static_cast<std::uint8_t>(0xE0 | character >> 12));
                WriteByte(static_cast<std::uint8_t>(0x80 | ((character >> 6) & 0x3F)));
                WriteByte(static_cast<std::uint8_t>(0x80 | (character & 0x3F)));
            }
            break;
    }
}

void FileTextual::WriteBytes(const char* text) {
    for (; *text != '\0'; ++text) WriteByte(static_cast<std::uint8_t>(*text));
}

std::uint32_t FileTextual::GetLength() const {
    const std::uint32_t size = Stream().GetSize();
    const bool utf16 = encoding_ == TextEncoding::Utf16BigEndian || encoding_ == TextEncoding::Utf16LittleEndian;
    // A byte count, halved for UTF-16. For UTF-8 it exceeds the character count, so it only serves
    // as a size estimate, as in ReadAll.
    return utf16 ? size / 2 : size;
}

// One line (or word) read by bytes (Char = char, 8-bit files) or by characters
// (Char = wchar_t, the other encodings).
template <class Char>
bool FileTextual::ReadRawLine(std::basic_string<Char>& line, bool stripComments, bool wordMode) {
    constexpr bool byBytes = std::is_same_v<Char, char>;
    auto next = [this] { return byBytes ? ReadByte() : ReadChar(); };
    auto isBlank = [](std::uint16_t c) { return byBytes ? crt::isspace(c) != 0 : crt::iswspace(c) != 0; };

    line.clear();
    if (endOfFile_) return false;
    std::uint16_t c = next();
    // The first character of a call is the terminator kept pending by the previous call, except at
    // the start of the file. For "ab\r\ncd", the second call gets CR, skips it and the LF, and
    // starts the line at 'c'.
    if (atStart_) {
        atStart_ = false;
    } else if (wordMode && isBlank(c)) {
        // c ended the previous read: skip it.
        c = next();
    } else if (c == kCR) {
        c = next();
        if (c == kLF) c = next();
    } else if (c == kLF) {
        c = next();
    }

    const std::basic_string<Char> comment(2, Char('/'));
    while (c != kCR && c != kLF && !endOfFile_ && !(wordMode && isBlank(c))) {
        line.push_back(static_cast<Char>(c));
        // A comment is read whole, blanks included.
        if (stripComments && wordMode && line == comment) wordMode = false;
        c = next();
    }
    pending_ = true;
    pendingChar_ = c;

    if (stripComments) {
        // The comment is cut from its "//" to the end, so a line holding only a comment comes back
        // empty but still returns true.
        const auto start = line.find(comment);
        if (start != std::basic_string<Char>::npos) line.erase(start);
    }
    return true;
}

bool FileTextual::ReadLine(std::string& line, bool stripComments, bool wordMode) {
    if (encoding_ == TextEncoding::EightBit) return ReadRawLine(line, stripComments, wordMode);
    std::wstring wide;
    const bool read = ReadRawLine(wide, stripComments, wordMode);
    line.clear();
    char bytes[8];
    for (wchar_t unit : wide) {
        // Each UTF-16 unit is converted on its own through the run-time's current code page; a
        // unit the code page cannot express becomes replacement_.
        const int count = crt::wctomb(bytes, unit);
        if (count > 0)
            line.append(bytes, static_cast<std::size_t>(count));
        else
            line.push_back(replacement_);
    }
    return read;
}

bool FileTextual::ReadLine(std::wstring& line, bool stripComments, bool wordMode) {
    if (encoding_ != TextEncoding::EightBit) return ReadRawLine(line, stripComments, wordMode);
    std::string bytes;
    const bool read = ReadRawLine(bytes, stripComments, wordMode);
    ToWide(bytes, line);
    return read;
}

void FileTextual::ReadAll(std::wstring& text, bool stripComments) {
    text.clear();
    text.reserve(GetLength() + 2);
    std::wstring line;
    bool first = true;
    while (ReadLine(line, stripComments, false)) {
        if (!first) text += L"\r\n";
        text += line;
        first = false;
    }
}

void FileTextual::WriteText(const std::string& text) {
    if (encoding_ == TextEncoding::EightBit) {
        WriteBytes(text.c_str());
        return;
    }
    for (wchar_t unit : ToWide(text)) WriteChar(static_cast<std::uint16_t>(unit));
}

void FileTextual::WriteNewLine() {
    // 8-bit files take the line break as raw bytes; the other encodings encode CR and LF as
    // characters, two bytes each in UTF-16.
    if (encoding_ == TextEncoding::EightBit) {
        WriteByte(kCR);
        WriteByte(kLF);
    } else {
        WriteChar(kCR);
        WriteChar(kLF);
    }
}

}  // namespace Vantor
