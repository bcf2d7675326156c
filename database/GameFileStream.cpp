/*
 * Turns a file into chunks of plain text, whatever its packing. Open looks at the first bytes,
 * rewinds and gives the open file to one of three decoders. Read then delegates to that decoder,
 * which fills the caller's string with up to kChunkBytes of text and keeps its unread input and
 * decompressor state for the next call. The first error stays in m_error and ends the stream, so a
 * caller reads until false and then asks Error() whether that was the end.
 */
#include "database/GameFileStream.h"

#include <cstring>
#include <filesystem>

#include <zlib.h>
#include <zstd.h>

namespace quendric {

class GameFileStream::Decoder {
public:
    explicit Decoder(std::FILE* file) : m_file(file) {}
    // The decoder owns the file from construction on; derived destructors free their decompressor
    // first, then this closes the file.
    virtual ~Decoder() { std::fclose(m_file); }
    // Appends up to about kChunkBytes of text; false at the end or on an error (error set).
    virtual bool Read(std::string& out, std::string& error) = 0;
    std::size_t BytesRead() const { return m_bytesRead; }

protected:
    std::size_t ReadRaw(void* into, std::size_t size) {
        const std::size_t got = std::fread(into, 1, size, m_file);
        // Counts bytes as they lie in the file, before decompression, so the figure can be set
        // against FileSize().
        m_bytesRead += got;
        return got;
    }
    bool RawError() const { return std::ferror(m_file) != 0; }

private:
    std::FILE* m_file;
    std::size_t m_bytesRead = 0;
};

namespace {

class PlainDecoder : public GameFileStream::Decoder {
public:
    using Decoder::Decoder;
    bool Read(std::string& out, std::string& error) override {
        out.resize(GameFileStream::kChunkBytes);
        const std::size_t got = ReadRaw(out.data(), out.size());
        out.resize(got);
        // The error flag matters only when nothing was read; bytes that arrived before a failure
        // are still handed out as a chunk.
        if (got == 0 && RawError()) error = std::strerror(errno);
        return got > 0;
    }
};

class GzipDecoder : public GameFileStream::Decoder {
public:
    explicit GzipDecoder(std::FILE* file) : Decoder(file) {
        m_stream.zalloc = Z_NULL;
        m_stream.zfree = Z_NULL;
        m_stream.opaque = Z_NULL;
        // 32 + 15: a gzip header (or zlib's), and members one after another.
        inflateInit2(&m_stream, 32 + 15);
    }
    ~GzipDecoder() override { inflateEnd(&m_stream); }
    bool Read(std::string& out, std::string& error) override {
        out.resize(GameFileStream::kChunkBytes);
        m_stream.next_out = reinterpret_cast<Bytef*>(out.data());
        m_stream.avail_out = static_cast<uInt>(out.size());
        // One chunk may take many input buffers, and one input buffer may serve several chunks:
        // m_stream keeps its place in m_input between calls.
        while (m_stream.avail_out > 0) {
            if (m_stream.avail_in == 0) {
                m_stream.avail_in = static_cast<uInt>(ReadRaw(m_input, sizeof m_input));
                m_stream.next_in = m_input;
                if (m_stream.avail_in == 0) {
                    // Running out of input is a proper end only right after a finished member;
                    // anywhere else the member lacks its tail.
                    if (!m_ended) error = "the compressed file is cut short";
                    break;
                }
            }
            const int status = inflate(&m_stream, Z_NO_FLUSH);
            if (status == Z_STREAM_END) {
                // Another gzip member may follow.
                m_ended = true;
                // The reset leaves next_in and avail_in alone, so bytes already loaded behind this
                // member are decoded as the start of the next one.
                inflateReset(&m_stream);
            } else if (status != Z_OK && status != Z_BUF_ERROR) {
                error = "the compressed file is damaged";
                break;
            } else {
                m_ended = false;
            }
        }
        // avail_out is the room left over: with 1000 bytes unfilled of 1048576, the text is cut to
        // 1047576.
        out.resize(out.size() - m_stream.avail_out);
        // Text decoded before an error is still returned as true; the error set beside it stops
        // the next GameFileStream::Read.
        return !out.empty();
    }

private:
    z_stream m_stream{};
    Bytef m_input[1 << 16];
    bool m_ended = false;
};

class ZstdDecoder : public GameFileStream::Decoder {
public:
    explicit ZstdDecoder(std::FILE* file) : Decoder(file), m_stream(ZSTD_createDStream()) {
        ZSTD_initDStream(m_stream);
    }
    ~ZstdDecoder() override { ZSTD_freeDStream(m_stream); }
    bool Read(std::string& out, std::string& error) override {
        out.resize(GameFileStream::kChunkBytes);
        ZSTD_outBuffer output{out.data(), out.size(), 0};
        while (output.pos < output.size) {
            if (m_input.pos == m_input.size) {
                m_input.size = ReadRaw(m_buffer, sizeof m_buffer);
                m_input.pos = 0;
                if (m_input.size == 0) {
                    // ZSTD_decompressStream returns 0 once a frame is fully decoded and flushed,
                    // so any other last value at the end of input means an incomplete frame.
                    if (m_pending != 0) error = "the compressed file is cut short";
                    break;
                }
            }
            m_pending = ZSTD_decompressStream(m_stream, &output, &m_input);
            if (ZSTD_isError(m_pending)) {
                error = "the compressed file is damaged";
                break;
            }
        }
        out.resize(output.pos);
        return !out.empty();
    }

private:
    ZSTD_DStream* m_stream;
    char m_buffer[1 << 16];
    // Size equal to position means used up, which makes the first Read load the buffer.
    ZSTD_inBuffer m_input{m_buffer, 0, 0};
    std::size_t m_pending = 0;
};

}  // namespace

GameFileStream::GameFileStream() = default;
GameFileStream::~GameFileStream() = default;

bool GameFileStream::Open(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + ": not a file that can be read";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    m_fileSize = static_cast<std::size_t>(std::filesystem::file_size(path, ec));
    unsigned char magic[4] = {};
    const std::size_t got = std::fread(magic, 1, sizeof magic, file);
    // The decoder must see the file from its first byte, since the magic bytes belong to the
    // compressed header, or to the text of a plain file.
    std::rewind(file);
    // A file shorter than a magic number, even an empty one, falls through to the plain decoder.
    if (got >= 2 && magic[0] == 0x1f && magic[1] == 0x8b) m_decoder = std::make_unique<GzipDecoder>(file);
    else if (got == 4 && magic[0] == 0x28 && magic[1] == 0xb5 && magic[2] == 0x2f && magic[3] == 0xfd)
        m_decoder = std::make_unique<ZstdDecoder>(file);
    else m_decoder = std::make_unique<PlainDecoder>(file);
    return true;
}

bool GameFileStream::Read(std::string& out) {
    out.clear();
    // Also false before a successful Open, with an empty error.
    if (m_decoder == nullptr || !m_error.empty()) return false;
    return m_decoder->Read(out, m_error);
}

std::size_t GameFileStream::FileBytesRead() const { return m_decoder ? m_decoder->BytesRead() : 0; }

}  // namespace quendric
